#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Choose a Code page": the code pages the host's text codec decodes, "number - name".
class TCodePageForm : public QDialog {
  Q_OBJECT
public:
  explicit TCodePageForm(QWidget* parent = nullptr);
  // The chosen code page (0 when the line does not start with a number).
  int CodePage() const;
  void accept() override;
  static QStringList CodePageLines();

private:
  QListWidget* m_list;
};
