/*
 * Splits the settings into a plain interface for their users and a QObject class that stores them.
 * Users get the interface from PALOptions and reach the options object behind it through
 * GetImplementation. TPALOptions lists TOrvOptionsObject first among its bases because moc expects
 * the QObject branch there.
 */
#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALConst.h"

#include <QString>

class TOrvServiceRegistry;

// What the Pascal Analyzer action and pages need of the global settings.
class IOrvPALOptions {
public:
  virtual ~IOrvPALOptions() = default;
  // The interface does not derive from TOrvOptionsObject, so this is how a holder of the interface
  // gets at the inherited options methods without a cast.
  virtual TOrvOptionsObject* GetImplementation() = 0;
  virtual OrvPALTypes::TPALCompilerVersion GetDefaultCompiler() const = 0;
  virtual void SetDefaultCompiler(OrvPALTypes::TPALCompilerVersion value) = 0;
  virtual QString GetPALLocation() const = 0;
  virtual void SetPALLocation(const QString& value) = 0;
  virtual bool GetQuiet() const = 0;
  virtual void SetQuiet(bool value) = 0;
  virtual bool GetPALDebugLogging() const = 0;
  virtual void SetPALDebugLogging(bool value) = 0;
  virtual int GetPALVersion() const = 0;
  virtual void SetPALVersion(int value) = 0;
};

// Where palcmd lies and the defaults of new actions, stored under the key "PAL".
class TPALOptions : public TOrvOptionsObject, public IOrvPALOptions {
  Q_OBJECT
  Q_PROPERTY(QString PALLocation READ GetPALLocation WRITE SetPALLocation)
  Q_PROPERTY(bool PALDebugLogging READ GetPALDebugLogging WRITE SetPALDebugLogging)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet)
  Q_PROPERTY(int PALVersion READ GetPALVersion WRITE SetPALVersion)
  Q_PROPERTY(OrvPALTypes::TPALCompilerVersion DefaultCompiler READ GetDefaultCompiler WRITE SetDefaultCompiler)
public:
  // Q_INVOKABLE lets the meta-object system construct the class, as QMetaObject::newInstance does.
  Q_INVOKABLE explicit TPALOptions(QObject* parent = nullptr);

  // Name and category together are the lookup key in PALOptions; change them in both places or the
  // lookup returns null.
  QString GetName() const override { return QStringLiteral("Pascal Analyzer"); }
  QString GetCategory() const override { return QStringLiteral("Source Code Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("PAL"); }
  int GetOptionType() const override { return 1; }
  void LoadOptions() override;
  void SaveOptions() override;

  TOrvOptionsObject* GetImplementation() override { return this; }
  OrvPALTypes::TPALCompilerVersion GetDefaultCompiler() const override { return m_defaultCompiler; }
  void SetDefaultCompiler(OrvPALTypes::TPALCompilerVersion value) override;
  QString GetPALLocation() const override { return m_location; }
  void SetPALLocation(const QString& value) override;
  bool GetQuiet() const override { return m_quiet; }
  void SetQuiet(bool value) override;
  bool GetPALDebugLogging() const override { return m_debugLogging; }
  void SetPALDebugLogging(bool value) override;
  int GetPALVersion() const override { return m_version; }
  void SetPALVersion(int value) override;

private:
  QString m_location;
  // The initial values repeat the fallbacks in LoadOptions, so an object that was never loaded
  // equals one loaded from empty storage. Change both together.
  bool m_debugLogging = true;
  bool m_quiet = false;
  int m_version = 9;
  OrvPALTypes::TPALCompilerVersion m_defaultCompiler = OrvPALTypes::CD11W32;
};

// The registered options, found through the host's options service; null when the host has none.
IOrvPALOptions* PALOptions(const TOrvServiceRegistry* services);
