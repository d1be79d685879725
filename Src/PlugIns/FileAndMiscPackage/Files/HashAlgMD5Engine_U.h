#pragma once

#include <QtGlobal>

#include <cstddef>

struct evp_md_ctx_st;

// One MD5 digest in progress. The library's context behind it is created by
// MD5Init and freed with the object.
class TMD5Context {
public:
  TMD5Context() = default;
  ~TMD5Context();
  TMD5Context(const TMD5Context&) = delete;
  TMD5Context& operator=(const TMD5Context&) = delete;

private:
  friend class THashAlgMD5Engine;
  evp_md_ctx_st* m_evp = nullptr;
};

// MD5 as RFC 1321 defines it, in the RFC's three calls; the transform is the
// crypto library's, which is as fast as the machine allows.
// The calls raise std::runtime_error when the library cannot provide MD5.
class THashAlgMD5Engine {
public:
  void MD5Init(TMD5Context& context);
  void MD5Update(TMD5Context& context, const void* input, std::size_t inputLen);
  // Writes the 16 digest bytes; the context must be initialised again before reuse.
  void MD5Final(quint8 digest[16], TMD5Context& context);
};
