#pragma once

#include "PlugIns/JavaPackage/OrvJavaCompilerSupport.h"

#include <QList>
#include <QWidget>

#include <utility>

class QCheckBox;
class QLineEdit;

// A settings page whose controls each edit one published property of the settings.
class TOrvSettingsFrameBase : public QWidget, public IOrvJavaCompilerSettingsPage {
  Q_OBJECT
  Q_INTERFACES(IOrvJavaCompilerSettingsPage)
public:
  void ReadSettings(TOrvJavaCompilerSettings* settings) override;
  void WriteSettings(TOrvJavaCompilerSettings* settings) override;
  QObject* GetPage() override { return this; }

protected:
  // Rows of (property, caption): check boxes, then edits, under the heading.
  TOrvSettingsFrameBase(const QString& heading, const QList<std::pair<const char*, const char*>>& boxes,
                        const QList<std::pair<const char*, const char*>>& edits, QWidget* parent);

private:
  QList<std::pair<QByteArray, QCheckBox*>> m_boxes;
  QList<std::pair<QByteArray, QLineEdit*>> m_edits;
};

class TOrvJikesSettingFrame : public TOrvSettingsFrameBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvJikesSettingFrame(QWidget* parent = nullptr);
};
