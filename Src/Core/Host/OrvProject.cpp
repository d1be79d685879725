#include "Core/Host/OrvProject.h"

#include "Core/Host/OrvPersistence.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

#include <sstream>

namespace {

struct Loader {
  const QByteArray& text;
  const QString& fileName;
  const TOrvActionService& actions;
  QString error;
  QStringList warnings;

  int LineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const qsizetype end = std::min<qsizetype>(offset, text.size());
    return static_cast<int>(std::count(text.constBegin(), text.constBegin() + end, '\n')) + 1;
  }

  QString Where(const pugi::xml_node& node) const {
    return QStringLiteral("%1:%2").arg(fileName).arg(LineOf(node.offset_debug()));
  }

  void Report(const pugi::xml_node& at, const QString& message, bool isError) {
    const QString line = Where(at) + QLatin1String(": ") + message;
    if (!isError)
      warnings << line;
    else if (error.isEmpty())
      error = line;
  }

  bool LoadVariables(const pugi::xml_node& node, TOrvVariableStore& store) {
    for (const pugi::xml_node& v : node.children("variable")) {
      const QString name = QString::fromUtf8(v.attribute("name").value()).trimmed();
      if (name.isEmpty()) {
        Report(v, QStringLiteral("a variable has no name"), true);
        return false;
      }
      const QString type = QString::fromUtf8(v.attribute("type").value()).toLower();
      const QString text = QString::fromUtf8(v.text().get());
      QVariant value = text;
      bool ok = true;
      if (type == QLatin1String("integer"))
        value = text.trimmed().toLongLong(&ok);
      else if (type == QLatin1String("boolean")) {
        ok = text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
             text.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        value = text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
      } else if (!type.isEmpty() && type != QLatin1String("string")) {
        Report(v, QStringLiteral("variable \"%1\" has the unknown type \"%2\"").arg(name, type), true);
        return false;
      }
      if (!ok) {
        Report(v, QStringLiteral("variable \"%1\": \"%2\" is not a valid %3").arg(name, text, type), true);
        return false;
      }
      store.Define(name, value, v.attribute("readonly").as_bool());
    }
    return true;
  }

  TOrvAction* LoadAction(const pugi::xml_node& node) {
    const QString type = QString::fromUtf8(node.attribute("type").value());
    TOrvClass cls = actions.FindByTypeId(type);
    if (!cls) {
      Report(node, QStringLiteral("unknown action type \"%1\"").arg(type), true);
      return nullptr;
    }
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(cls));
    if (!action) {
      Report(node, QStringLiteral("action type \"%1\" cannot be created").arg(type), true);
      return nullptr;
    }
    const pugi::xml_attribute enabled = node.attribute("enabled");
    if (enabled) {
      const QString text = QString::fromUtf8(enabled.value()).trimmed();
      if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
          text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0) {
        Report(node, QStringLiteral("enabled=\"%1\" is not True or False").arg(text), true);
        return nullptr;
      }
      action->SetEnabled(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }
    const auto report = [this](const pugi::xml_node& at, const QString& message, bool isError) {
      Report(at, message, isError);
    };
    if (!TOrvPropertyStreamer::Load(*action, node, report)) return nullptr;
    for (const pugi::xml_node& script : node.children("script"))
      action->Scripts().SetScriptText(QString::fromUtf8(script.attribute("event").value()),
                                      QString::fromUtf8(script.text().get()));
    for (const pugi::xml_node& child : node.child("actions").children("action")) {
      TOrvAction* loaded = LoadAction(child);
      if (!loaded) return nullptr;
      action->AddChildAction(loaded);
    }
    action->Loaded();
    return action.release();
  }
};

void SaveAction(TOrvAction& action, pugi::xml_node& parent) {
  pugi::xml_node node = parent.append_child("action");
  node.append_attribute("type") = action.TypeId().toUtf8().constData();
  node.append_attribute("enabled") = action.Enabled() ? "true" : "false";
  TOrvPropertyStreamer::Save(action, node);
  TOrvActionScripts& scripts = action.Scripts();
  for (const QString& event : scripts.ScriptNames()) {
    pugi::xml_node s = node.append_child("script");
    s.append_attribute("event") = event.toUtf8().constData();
    s.text().set(scripts.ScriptText(event).toUtf8().constData());
  }
  if (!action.ChildActions().isEmpty()) {
    pugi::xml_node children = node.append_child("actions");
    for (TOrvAction* child : action.ChildActions()) SaveAction(*child, children);
  }
}

}  // namespace

TOrvProject::TOrvProject() = default;

TOrvProject::~TOrvProject() { Clear(); }

void TOrvProject::AddAction(TOrvAction* action) { m_actions.append(action); }

void TOrvProject::Clear() {
  qDeleteAll(m_actions);
  m_actions.clear();
  m_variables.Clear();
  m_fileSets.Clear();
}

bool TOrvProject::Load(const QString& fileName, const TOrvActionService& actions, QString* error,
                       QStringList* warnings) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1: cannot be read: %2").arg(fileName, file.errorString());
    return false;
  }
  return LoadFromText(file.readAll(), fileName, actions, error, warnings);
}

bool TOrvProject::LoadFromText(const QByteArray& text, const QString& fileName, const TOrvActionService& actions,
                               QString* error, QStringList* warnings) {
  Clear();
  m_fileName = fileName;
  pugi::xml_document doc;
  // Keep CR in texts (multi-line values) and blank-only texts.
  const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.constData(), text.size(), options);
  Loader loader{text, fileName, actions, {}, {}};
  if (!parsed) {
    if (error)
      *error = QStringLiteral("%1:%2: %3")
                   .arg(fileName)
                   .arg(loader.LineOf(parsed.offset))
                   .arg(QLatin1String(parsed.description()));
    return false;
  }
  const pugi::xml_node root = doc.child("project");
  if (!root) {
    if (error) *error = QStringLiteral("%1:1: the document is not a project (no <project> element)").arg(fileName);
    return false;
  }
  bool ok = loader.LoadVariables(root.child("variables"), m_variables);
  if (ok) {
    QString why;
    const pugi::xml_node filesets = root.child("filesets");
    if (!m_fileSets.LoadXml(filesets, why)) {
      loader.Report(filesets, why, true);
      ok = false;
    }
  }
  if (ok) {
    for (const pugi::xml_node& node : root.child("actions").children("action")) {
      TOrvAction* action = loader.LoadAction(node);
      if (!action) {
        ok = false;
        break;
      }
      m_actions.append(action);
    }
  }
  if (warnings) *warnings = loader.warnings;
  if (!ok) {
    if (error) *error = loader.error;
    Clear();
  }
  return ok;
}

QByteArray TOrvProject::SaveToText() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("project");
  pugi::xml_node vars = root.append_child("variables");
  for (const TOrvVariableStore::Entry& e : m_variables.Entries()) {
    pugi::xml_node v = vars.append_child("variable");
    v.append_attribute("name") = e.name.toUtf8().constData();
    if (e.value.typeId() == QMetaType::Bool)
      v.append_attribute("type") = "boolean";
    else if (e.value.typeId() == QMetaType::Int || e.value.typeId() == QMetaType::LongLong ||
             e.value.typeId() == QMetaType::UInt || e.value.typeId() == QMetaType::ULongLong)
      v.append_attribute("type") = "integer";
    if (e.readOnly) v.append_attribute("readonly") = "true";
    v.text().set(TOrvVariableStore::ToText(e.value).toUtf8().constData());
  }
  if (m_fileSets.Count() > 0) {
    pugi::xml_node filesets = root.append_child("filesets");
    m_fileSets.SaveXml(filesets);
  }
  pugi::xml_node actions = root.append_child("actions");
  for (TOrvAction* action : m_actions) SaveAction(*action, actions);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}

bool TOrvProject::Save(const QString& fileName, QString* error) const {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(SaveToText()) < 0 || !file.commit()) {
    if (error) *error = QStringLiteral("%1: cannot be written: %2").arg(fileName, file.errorString());
    return false;
  }
  return true;
}
