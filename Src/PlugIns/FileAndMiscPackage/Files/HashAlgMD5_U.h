#pragma once

#include "PlugIns/FileAndMiscPackage/Files/HashAlgMD5Engine_U.h"
#include "PlugIns/FileAndMiscPackage/Files/HashAlg_U.h"

// MD5 (128 bits, title "MD5") over its engine.
class THashAlgMD5 : public THashAlg {
  Q_OBJECT
public:
  explicit THashAlgMD5(QObject* parent = nullptr);

  void HashString(const QString& theString, THashDigest& digest) override;
  bool HashFile(const QString& filename, THashDigest& digest, const std::atomic<bool>* cancel = nullptr) override;
  // Why the last HashFile failed, naming the file.
  const QString& LastError() const { return m_lastError; }

private:
  THashAlgMD5Engine m_engine;
  QString m_lastError;
};
