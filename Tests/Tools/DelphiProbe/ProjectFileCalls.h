#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class TOrvHost;

// The project-file readers' calls: LoadSettings, LoadTarvelSettings,
// GetProjectResources, GetRIDLFileName, LoadVersionInfo, SaveVersionInfo,
// GetGroupItems and LoadFromFile; nullopt for any other call. Raises std::exception for bad requests.
std::optional<QJsonObject> AnswerProjectFileCall(const QString& call, const QJsonObject& request, TOrvHost& host);
