#pragma once

#include "Core/Sdk/OrvOptions.h"

#include <QStringList>

class TOrvServiceRegistry;

// What the disc package needs of its global settings.
class IOrvCDOptions {
public:
  virtual ~IOrvCDOptions() = default;
  virtual TOrvOptionsObject* GetImplementation() = 0;
  virtual QStringList GetBurnerAliases() const = 0;
  virtual QStringList GetBurnerList() const = 0;
  virtual void SetBurnerAliases(const QStringList& value) = 0;
  virtual void SetBurnerList(const QStringList& value) = 0;
  virtual bool GetCaptureAllDebugMsgs() const = 0;
  virtual void SetCaptureAllDebugMsgs(bool value) = 0;
  virtual int GetDefaultMaxImageSize() const = 0;
  virtual void SetDefaultMaxImageSize(int value) = 0;
};

// The burner aliases (line i of BurnerAliases names the burner string in line i
// of BurnerList) and the default image size, stored under "CDBurning".
class TOrvCDOptions : public TOrvOptionsObject, public IOrvCDOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_PROPERTY(bool CaptureAllDebugMsgs READ GetCaptureAllDebugMsgs WRITE SetCaptureAllDebugMsgs)
  // Stored as numbered pairs (BurnerAlias0, Burner0, ...) by LoadOptions and SaveOptions.
  Q_PROPERTY(QStringList BurnerAliases READ GetBurnerAliases WRITE SetBurnerAliases STORED false)
  Q_PROPERTY(QStringList BurnerList READ GetBurnerList WRITE SetBurnerList STORED false)
  Q_PROPERTY(int DefaultMaxImageSize READ GetDefaultMaxImageSize WRITE SetDefaultMaxImageSize)
public:
  Q_INVOKABLE explicit TOrvCDOptions(QObject* parent = nullptr);

  void SaveOptions() override;
  void LoadOptions() override;
  int GetOptionType() const override { return 1; }
  QString GetName() const override { return QStringLiteral("CD/DVD Burning"); }
  QString GetCategory() const override { return QStringLiteral("Other"); }
  QString GetOptionKey() const override { return QStringLiteral("CDBurning"); }

  TOrvOptionsObject* GetImplementation() override { return this; }
  QStringList GetBurnerAliases() const override { return m_aliases; }
  QStringList GetBurnerList() const override { return m_burners; }
  void SetBurnerAliases(const QStringList& value) override;
  void SetBurnerList(const QStringList& value) override;
  bool GetCaptureAllDebugMsgs() const override { return m_captureAll; }
  void SetCaptureAllDebugMsgs(bool value) override;
  int GetDefaultMaxImageSize() const override { return m_defaultMaxImageSize; }
  void SetDefaultMaxImageSize(int value) override;

private:
  bool m_captureAll = false;
  QStringList m_aliases;
  QStringList m_burners;
  int m_defaultMaxImageSize = 640;
};

// The registered options; null when the host has none.
IOrvCDOptions* CDOptions(const TOrvServiceRegistry* services);
