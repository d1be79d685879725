#pragma once

#include "Core/Sdk/OrvRegistration.h"

#include <QString>

class QObject;

// How the package reaches the libraries it keeps apart from itself: the design
// companion (pages, editors) and the image kit. Both are looked up beside the
// package's own file, never on a search path.

// The folder the package's own file is in.
QString OrvPackageFolder();

// Loads `relativePath` (relative to OrvPackageFolder) and resolves `symbol`.
// Returns null and sets `error` to a text naming the file and the reason.
void* OrvResolveBesidePackage(const QString& relativePath, const char* symbol, QString* error);

// The design companion, beside the package (pages, editors).
inline constexpr const char* kOrvDesignCompanion = "design/libOrvCommonActionsDesign.so";

// A message box in an interactive host. Actions have no widgets of their own:
// the companion installs the routine when it is loaded, and without it
// OrvShowDesignMessage shows nothing and returns False.
using TOrvDesignMessageProc = void (*)(const QObject* from, const QString& title, const QString& text);
void OrvSetDesignMessageProc(TOrvDesignMessageProc proc);
bool OrvShowDesignMessage(const QObject* from, const QString& title, const QString& text);
