#pragma once

#include <QString>

#include <memory>

// A platform SDK as an exported ".sdk" file describes it: the values as the file holds them.
class IPlatformSDK {
public:
  virtual ~IPlatformSDK() = default;
  virtual QString GetName() const = 0;
  virtual QString GetSystemRoot() const = 0;
  virtual QString GetLibPaths() const = 0;
  virtual QString GetFrameworkPaths() const = 0;
};

class TPlatformSDK : public IPlatformSDK {
public:
  TPlatformSDK(QString Name, QString SystemRoot, QString LibPaths, QString FrameworkPaths)
      : m_name(std::move(Name)), m_systemRoot(std::move(SystemRoot)), m_libPaths(std::move(LibPaths)),
        m_frameworkPaths(std::move(FrameworkPaths)) {}

  QString GetName() const override { return m_name; }
  QString GetSystemRoot() const override { return m_systemRoot; }
  QString GetLibPaths() const override { return m_libPaths; }
  QString GetFrameworkPaths() const override { return m_frameworkPaths; }

  // Raises std::runtime_error "Error loading sdk file : " and the reason, or
  // "Invalid sdk file - no name element" / "... no sysroot element".
  static std::shared_ptr<IPlatformSDK> LoadFromFile(const QString& FileName);

private:
  QString m_name;
  QString m_systemRoot;
  QString m_libPaths;
  QString m_frameworkPaths;
};
