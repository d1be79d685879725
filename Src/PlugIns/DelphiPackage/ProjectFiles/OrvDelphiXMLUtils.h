#pragma once

#include "Core/Sdk/OrvXmlDocument.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// The namespace of MSBuild project files, bound to the prefix "def".
inline const QString kMsBuildNamespace = QStringLiteral("http://schemas.microsoft.com/developer/msbuild/2003");

// Raised for a file that does not load and for a query the XML engine refuses.
class EOrvDelphiXmlError : public std::runtime_error {
public:
  explicit EOrvDelphiXmlError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// The template with the texts put into its "%s" places in order. A text
// holding a quote or bracket would change the query's meaning rather than
// name something, so such a text gives an empty query, which selects nothing.
QString GetXPath(const QString& xpathTemplate, const QStringList& texts);
inline QString GetXPath(const QString& xpathTemplate, const QString& a, const QString& b) {
  return GetXPath(xpathTemplate, QStringList{a, b});
}

// The first element the query selects, or null; a query the engine refuses raises.
TOrvXmlNode SelectFirstElement(const TOrvXmlDocument& doc, const QString& xpath);
TOrvXmlNode SelectFirstElement(const TOrvXmlNode& from, const QString& xpath);
QList<TOrvXmlNode> SelectElements(const TOrvXmlDocument& doc, const QString& xpath);

// Text conversions as the readers apply them.
bool XmlTextToBool(const QString& text);
// Decimal, "$" or "0x" hexadecimal; nullopt-like false in *ok otherwise.
int XmlTextToInt(const QString& text, bool* ok);
QString BooleanToText(bool value);

int GetIntNodeValue(const TOrvXmlDocument& doc, const QString& xpath, int defaultValue);
bool GetBooleanNodeValue(const TOrvXmlDocument& doc, const QString& xpath, bool defaultValue);
QString GetStringNodeValue(const TOrvXmlDocument& doc, const QString& xpath, const QString& defaultValue);
// Appends Name=text for every element selected, in document order.
void GetStringListNodeValue(const TOrvXmlDocument& doc, const QString& xpath, QStringList& list);

// Change an element that exists; nothing is created.
void UpdateIntNode(TOrvXmlDocument& doc, const QString& xpathTemplate, const QString& a, const QString& b, int value);
void UpdateBoolNode(TOrvXmlDocument& doc, const QString& xpathTemplate, const QString& a, const QString& b, bool value,
                    bool numeric);
void UpdateStringNode(TOrvXmlDocument& doc, const QString& xpathTemplate, const QString& a, const QString& b,
                      const QString& value);

// Loads a file, binding "def"; a file that does not load raises errorPrefix + the parser's reason.
std::unique_ptr<TOrvXmlDocument> LoadXmlDocument(const QString& fileName, const QString& errorPrefix,
                                                 bool bindMsBuild);
// Replaces the file in one step with the document, led by one UTF-8 byte-order mark;
// raises with the reason when it cannot.
void WriteDocumentToFile(const TOrvXmlDocument& doc, const QString& fileName);

// The name with its last extension replaced (Delphi's ChangeFileExt); "\" and "/" both end folders.
QString ChangeFileExt(const QString& fileName, const QString& ext);
// The settings document beside a project: none when the file does not exist;
// raises "Error loading settings file : " and the reason when it does not load.
std::unique_ptr<TOrvXmlDocument> LoadSettingsDocument(const QString& fileName, bool bindMsBuild);
