#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>

#include <typeindex>
#include <unordered_map>

// The services a host offers, one instance per interface, found by the
// interface's type. The registry never owns what it holds: whoever registers
// keeps the object alive and unregisters it before it goes.
class ORVCORE_EXPORT TOrvServiceRegistry {
public:
  TOrvServiceRegistry() = default;
  TOrvServiceRegistry(const TOrvServiceRegistry&) = delete;
  TOrvServiceRegistry& operator=(const TOrvServiceRegistry&) = delete;

  // Replaces an earlier registration of the same interface; null removes it.
  template <class T>
  void Register(T* service) {
    if (service)
      m_services[std::type_index(typeid(T))] = static_cast<void*>(service);
    else
      m_services.erase(std::type_index(typeid(T)));
  }

  // Removes the registration only when it is still this object, so that a
  // later owner's registration survives an earlier owner's cleanup.
  template <class T>
  void Unregister(T* service) {
    const auto it = m_services.find(std::type_index(typeid(T)));
    if (it != m_services.end() && it->second == static_cast<void*>(service)) m_services.erase(it);
  }

  template <class T>
  T* Find() const {
    const auto it = m_services.find(std::type_index(typeid(T)));
    return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
  }

private:
  std::unordered_map<std::type_index, void*> m_services;
};

// Encryption of stored secrets; the host registers its cipher so that what
// packages build on needs no key handling of its own.
class ORVCORE_EXPORT IOrvSecretCipher {
public:
  virtual ~IOrvSecretCipher() = default;
  // Empty with *error set when the text cannot be encrypted (no key).
  virtual QString Encrypt(const QString& plainText, QString* error) = 0;
  // False when the text is not in the stored form or does not decrypt.
  virtual bool Decrypt(const QString& storedText, QString& plainText, QString* error) = 0;
  // True when the text has the stored form's marker.
  virtual bool IsEncryptedForm(const QString& text) = 0;
};
