/*
 * Keeps the package-wide Subversion settings in one object with two faces. Actions read it through
 * IOrvSubversionOptions, while the option pages reach the same fields by property name through the
 * meta-object. Setters of either face end in Assign, which raises the modified flag only on a real
 * change. The instance belongs to the host: SubversionOptions looks it up in a registry, and
 * SubversionDefaults returns the one remembered by RegisterOptions, so both can yield null and
 * callers must check.
 */
#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/Subversion/OrvSubversionConst.h"

#include <QString>

class TOrvServiceRegistry;
class TOrvOptionsService;

// The package's global Subversion settings as the actions read them.
class IOrvSubversionOptions {
public:
  // Lets an implementation be destroyed through the interface. The pointers handed out by the
  // functions below are only borrowed, though, since the host frees the instance.
  virtual ~IOrvSubversionOptions() = default;
  // Leads from the interface to the options object behind it. The interface has no QObject base,
  // so the properties and the modified flag are reached through this pointer.
  virtual TOrvOptionsObject* GetImplementation() = 0;
  virtual QString GetSubversionLocation() const = 0;
  virtual void SetSubversionLocation(const QString& value) = 0;
  virtual QString GetDefaultWorkFolder() const = 0;
  virtual void SetDefaultWorkFolder(const QString& value) = 0;
  virtual QString GetDefaultUser() const = 0;
  virtual void SetDefaultUser(const QString& value) = 0;
  virtual QString GetDefaultPassword() const = 0;
  virtual void SetDefaultPassword(const QString& value) = 0;
  virtual bool GetSubversionDebugLogging() const = 0;
  virtual void SetSubversionDebugLogging(bool value) = 0;
  virtual TSVNCompressionLevel GetNetworkCompression() const = 0;
  virtual void SetNetworkCompression(TSVNCompressionLevel value) = 0;
  virtual bool GetMakeFilesReadOnly() const = 0;
  virtual void SetMakeFilesReadOnly(bool value) = 0;
  virtual bool GetDontChangeFiles() const = 0;
  virtual void SetDontChangeFiles(bool value) = 0;
  virtual QString GetConfigDir() const = 0;
  virtual void SetConfigDir(const QString& value) = 0;
  virtual QString GetDiff3Command() const = 0;
  virtual void SetDiff3Command(const QString& value) = 0;
  virtual QString GetEditorCommand() const = 0;
  virtual void SetEditorCommand(const QString& value) = 0;
  virtual QString GetDefaultRepository() const = 0;
  virtual void SetDefaultRepository(const QString& value) = 0;
  virtual TSVNAccessMethod GetAccessMethod() const = 0;
  virtual void SetAccessMethod(TSVNAccessMethod value) = 0;
  virtual QString GetCustomTunnel() const = 0;
  virtual void SetCustomTunnel(const QString& value) = 0;
  virtual bool GetUseSSHTunnel() const = 0;
  virtual void SetUseSSHTunnel(bool value) = 0;
  virtual QString GetHost() const = 0;
  virtual void SetHost(const QString& value) = 0;
  virtual int GetPort() const = 0;
  virtual void SetPort(int value) = 0;
  virtual QString GetPath() const = 0;
  virtual void SetPath(const QString& value) = 0;
  virtual QString GetEncoding() const = 0;
  virtual void SetEncoding(const QString& value) = 0;
  virtual QString GetArgsFile() const = 0;
  virtual void SetArgsFile(const QString& value) = 0;
  virtual bool GetQuiet() const = 0;
  virtual void SetQuiet(bool value) = 0;
};

// Stored under the key "Subversion"; the default password encrypted as "DefaultPwd".
// ArgsFile and Quiet are not stored: they last as long as the loaded instance.
class TSubversionOptions : public TOrvOptionsObject, public IOrvSubversionOptions {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_CLASSINFO("OptionsKey:SubversionLocation", "SubversionPath")
  Q_CLASSINFO("OptionsKey:DefaultPassword", "DefaultPwd")
  Q_CLASSINFO("SerializeEncrypted", "DefaultPassword")
  Q_PROPERTY(QString SubversionLocation READ GetSubversionLocation WRITE SetSubversionLocation)
  Q_PROPERTY(QString DefaultWorkFolder READ GetDefaultWorkFolder WRITE SetDefaultWorkFolder)
  Q_PROPERTY(QString DefaultUser READ GetDefaultUser WRITE SetDefaultUser)
  Q_PROPERTY(QString DefaultPassword READ GetDefaultPassword WRITE SetDefaultPassword)
  Q_PROPERTY(bool SubversionDebugLogging READ GetSubversionDebugLogging WRITE SetSubversionDebugLogging)
  Q_PROPERTY(int NetworkCompression READ GetNetworkCompression WRITE SetNetworkCompressionInt)
  Q_PROPERTY(bool MakeFilesReadOnly READ GetMakeFilesReadOnly WRITE SetMakeFilesReadOnly)
  Q_PROPERTY(bool DontChangeFiles READ GetDontChangeFiles WRITE SetDontChangeFiles)
  Q_PROPERTY(QString ConfigDir READ GetConfigDir WRITE SetConfigDir)
  Q_PROPERTY(QString Diff3Command READ GetDiff3Command WRITE SetDiff3Command)
  Q_PROPERTY(QString EditorCommand READ GetEditorCommand WRITE SetEditorCommand)
  Q_PROPERTY(QString DefaultRepository READ GetDefaultRepository WRITE SetDefaultRepository)
  Q_PROPERTY(int AccessMethod READ GetAccessMethod WRITE SetAccessMethodInt)
  Q_PROPERTY(QString CustomTunnel READ GetCustomTunnel WRITE SetCustomTunnel)
  Q_PROPERTY(bool UseSSHTunnel READ GetUseSSHTunnel WRITE SetUseSSHTunnel)
  Q_PROPERTY(QString Host READ GetHost WRITE SetHost)
  Q_PROPERTY(int Port READ GetPort WRITE SetPort)
  Q_PROPERTY(QString Path READ GetPath WRITE SetPath)
  Q_PROPERTY(QString Encoding READ GetEncoding WRITE SetEncoding)
  Q_PROPERTY(QString ArgsFile READ GetArgsFile WRITE SetArgsFile STORED false)
  Q_PROPERTY(bool Quiet READ GetQuiet WRITE SetQuiet STORED false)
public:
  // Q_INVOKABLE lets the object be created from its meta-object, which is all that RegisterOptions
  // passes to the host's service besides the key.
  Q_INVOKABLE explicit TSubversionOptions(QObject* parent = nullptr);

  // Extends the base load: when no value exists under SubversionPath, the location becomes the
  // first suitable folder on PATH.
  void LoadOptions() override;
  // Name and category together are what FindOptions is called with, so both getters must go on
  // returning the constants used in those lookups.
  QString GetName() const override;
  QString GetCategory() const override;
  QString GetOptionKey() const override;
  int GetOptionType() const override { return 1; }

  // The implicit conversion picks the TOrvOptionsObject part of this object, whose address may
  // differ from that of the interface part.
  TOrvOptionsObject* GetImplementation() override { return this; }
  QString GetSubversionLocation() const override { return m_subversionLocation; }
  // Takes effect in the loaded instance at once and replaces a folder that LoadOptions found on
  // PATH.
  void SetSubversionLocation(const QString& value) override { Assign(m_subversionLocation, value); }
  QString GetDefaultWorkFolder() const override { return m_defaultWorkFolder; }
  void SetDefaultWorkFolder(const QString& value) override { Assign(m_defaultWorkFolder, value); }
  QString GetDefaultUser() const override { return m_defaultUser; }
  void SetDefaultUser(const QString& value) override { Assign(m_defaultUser, value); }
  QString GetDefaultPassword() const override { return m_defaultPassword; }
  void SetDefaultPassword(const QString& value) override { Assign(m_defaultPassword, value); }
  bool GetSubversionDebugLogging() const override { return m_subversionDebugLogging; }
  void SetSubversionDebugLogging(bool value) override { Assign(m_subversionDebugLogging, value); }
  // Serves the int property as well: the generated read relies on the enumeration converting to
  // int by itself, so it must stay unscoped.
  TSVNCompressionLevel GetNetworkCompression() const override { return m_networkCompression; }
  void SetNetworkCompression(TSVNCompressionLevel value) override { Assign(m_networkCompression, value); }
  bool GetMakeFilesReadOnly() const override { return m_makeFilesReadOnly; }
  void SetMakeFilesReadOnly(bool value) override { Assign(m_makeFilesReadOnly, value); }
  bool GetDontChangeFiles() const override { return m_dontChangeFiles; }
  void SetDontChangeFiles(bool value) override { Assign(m_dontChangeFiles, value); }
  QString GetConfigDir() const override { return m_configDir; }
  void SetConfigDir(const QString& value) override { Assign(m_configDir, value); }
  QString GetDiff3Command() const override { return m_diff3Command; }
  void SetDiff3Command(const QString& value) override { Assign(m_diff3Command, value); }
  QString GetEditorCommand() const override { return m_editorCommand; }
  void SetEditorCommand(const QString& value) override { Assign(m_editorCommand, value); }
  QString GetDefaultRepository() const override { return m_defaultRepository; }
  void SetDefaultRepository(const QString& value) override { Assign(m_defaultRepository, value); }
  TSVNAccessMethod GetAccessMethod() const override { return m_accessMethod; }
  void SetAccessMethod(TSVNAccessMethod value) override { Assign(m_accessMethod, value); }
  QString GetCustomTunnel() const override { return m_customTunnel; }
  void SetCustomTunnel(const QString& value) override { Assign(m_customTunnel, value); }
  bool GetUseSSHTunnel() const override { return m_useSSHTunnel; }
  void SetUseSSHTunnel(bool value) override { Assign(m_useSSHTunnel, value); }
  QString GetHost() const override { return m_host; }
  void SetHost(const QString& value) override { Assign(m_host, value); }
  int GetPort() const override { return m_port; }
  void SetPort(int value) override { Assign(m_port, value); }
  QString GetPath() const override { return m_path; }
  void SetPath(const QString& value) override { Assign(m_path, value); }
  QString GetEncoding() const override { return m_encoding; }
  void SetEncoding(const QString& value) override { Assign(m_encoding, value); }
  QString GetArgsFile() const override { return m_argsFile; }
  void SetArgsFile(const QString& value) override { Assign(m_argsFile, value); }
  bool GetQuiet() const override { return m_quiet; }
  void SetQuiet(bool value) override { Assign(m_quiet, value); }
  // The enumerations as the meta-object stores them.
  void SetNetworkCompressionInt(int value) { SetNetworkCompression(static_cast<TSVNCompressionLevel>(value)); }
  // The number is cast as it stands, so the enumerator values are part of the stored format.
  // Inserting an enumerator before existing ones would give saved numbers another meaning.
  void SetAccessMethodInt(int value) { SetAccessMethod(static_cast<TSVNAccessMethod>(value)); }

  // Registers the class with the host and remembers its instance for the
  // defaults new actions copy.
  static void RegisterOptions(TOrvOptionsService& service);

private:
  // Common end of the setters. T is deduced from both arguments, so field and value must have
  // exactly the same type; an int could not be passed for an enumeration field.
  template <class T>
  void Assign(T& field, const T& value) {
    // Equal values leave the flag alone: with m_port at 0, SetPort(0) returns here, SetPort(8080)
    // stores and marks, and a second SetPort(8080) returns again. A null and an empty QString
    // compare equal, so replacing one with the other is no change either.
    if (field == value) return;
    field = value;
    // Comes after the assignment, so code that reacts to the flag already reads the new value.
    SetModified(true);
  }

  // Empty until a load or a setter fills it, and still empty after a load when nothing is stored
  // and PATH holds no svn.
  QString m_subversionLocation;
  QString m_defaultWorkFolder;
  QString m_defaultUser;
  // Held as the setter received it; encryption concerns the stored form, which the
  // SerializeEncrypted entry asks for by property name.
  QString m_defaultPassword;
  // The initializers here and below give the plain types a defined value before the first load;
  // QString members start out null without one.
  bool m_subversionDebugLogging = false;
  TSVNCompressionLevel m_networkCompression = cl0;
  bool m_makeFilesReadOnly = false;
  bool m_dontChangeFiles = false;
  QString m_configDir;
  QString m_diff3Command;
  QString m_editorCommand;
  QString m_defaultRepository;
  // What a fresh instance reports; the property carries it as a number and comes back through
  // SetAccessMethodInt.
  TSVNAccessMethod m_accessMethod = amFile;
  QString m_customTunnel;
  bool m_useSSHTunnel = false;
  QString m_host;
  int m_port = 0;
  QString m_path;
  QString m_encoding;
  // Not stored, yet set through Assign like the rest, so a change to it also marks the options as
  // modified.
  QString m_argsFile;
  bool m_quiet = false;
};

// The registered options, found through the host's options service; null when the host has none.
IOrvSubversionOptions* SubversionOptions(const TOrvServiceRegistry* services);
// The instance registered last, for defaults copied when an action is created
// (before it joins a run); null before registration.
IOrvSubversionOptions* SubversionDefaults();
// The first absolute folder of path (":"-separated, as $PATH) that holds an
// executable svn; empty when none does.
QString OrvSvnFolderOnPath(const QString& path);
