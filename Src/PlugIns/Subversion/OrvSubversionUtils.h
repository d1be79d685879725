#pragma once

#include "PlugIns/Subversion/OrvSubversionConst.h"

#include <QString>

#include <memory>

// A repository URL taken apart into protocol, host, port and path, checked
// and composed again in the form the svn client reads.
class IOrvSubversionURL {
public:
  virtual ~IOrvSubversionURL() = default;
  // The URL with the path as stored: no escaping, quoting or share rewriting.
  virtual QString GetPlainURL() const = 0;
  // The URL as a property stores it: the path escaped (see HTTPEncode); empty when not valid.
  virtual QString GetURL() const = 0;
  virtual void SetURL(const QString& text) = 0;
  virtual QString GetAccessProtocol() const = 0;
  virtual void SetAccessProtocol(const QString& text) = 0;
  virtual QString GetHost() const = 0;
  virtual void SetHost(const QString& text) = 0;
  virtual int GetPort() const = 0;
  virtual void SetPort(int value) = 0;
  virtual QString GetPath() const = 0;
  virtual void SetPath(const QString& text) = 0;
  virtual bool IsValid() const = 0;
};

std::shared_ptr<IOrvSubversionURL> CreateOrvSubversionURL();

// The escaped URL of the given parts; a custom tunnel wins over the SSH tunnel.
QString OrvSVNBuildConnectionString(TSVNAccessMethod accessMethod, bool useSSHTunnel, const QString& customTunnel,
                                    const QString& host, int port, const QString& path);
// True when the text holds a reference such as %NAME%.
bool OrvStringContainsVariable(const QString& text);
// Every character outside [*-./0-9@A-Z\_a-z] as "%%" and two hex digits per
// UTF-8 byte: the text lands in a property the action expands, where "%%" is
// a literal "%", so svn reads the usual escape.
QString HTTPEncode(const QString& text, bool slashesForward);
// The inverse of HTTPEncode; other text stays.
QString HTTPDecode(const QString& text);
