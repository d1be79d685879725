/*
 * Wraps OpenSSL's EVP digest calls as init, update and final on a context. Misuse of the order
 * raises std::logic_error, a library failure std::runtime_error.
 */
#include "PlugIns/FileAndMiscPackage/Files/HashAlgMD5Engine_U.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Raise(const char* what) {
  // Takes the oldest entry from OpenSSL's error queue for this thread; a longer text is cut to fit
  // the buffer.
  char reason[256] = "";
  ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
  throw std::runtime_error(std::string(what) + ": " + reason);
}

}  // namespace

TMD5Context::~TMD5Context() { EVP_MD_CTX_free(m_evp); }

void THashAlgMD5Engine::MD5Init(TMD5Context& context) {
  // A context used before is kept and just restarted, so one object can serve several digests
  // without a new allocation.
  if (!context.m_evp) context.m_evp = EVP_MD_CTX_new();
  if (!context.m_evp) Raise("MD5 context cannot be created");
  if (EVP_DigestInit_ex(context.m_evp, EVP_md5(), nullptr) != 1) Raise("MD5 is not available");
}

void THashAlgMD5Engine::MD5Update(TMD5Context& context, const void* input, std::size_t inputLen) {
  if (!context.m_evp) throw std::logic_error("MD5Update before MD5Init");
  if (EVP_DigestUpdate(context.m_evp, input, inputLen) != 1) Raise("MD5 update failed");
}

void THashAlgMD5Engine::MD5Final(quint8 digest[16], TMD5Context& context) {
  if (!context.m_evp) throw std::logic_error("MD5Final before MD5Init");
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context.m_evp, digest, &size) != 1 || size != 16) Raise("MD5 final failed");
}
