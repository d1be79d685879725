#pragma once

#include <QString>

#include <memory>

// The checking engine of a spelling check, behind which libhunspell lives in
// the spelling kit (plugins/kits), opened on the first check so that loading
// the package does not load the library.
class IOrvSpellEngine {
public:
  virtual ~IOrvSpellEngine() = default;
  // A Hunspell dictionary: the .dic file and the .aff beside it. False with the reason.
  virtual bool AddMainDictionary(const QString& dicPath, QString& error) = 0;
  // A word every main dictionary takes from now on (its capitalised forms too).
  virtual void AddWord(const QString& word) = 0;
  // True when a main dictionary accepts the word; words a dictionary's encoding cannot hold are unknown to it.
  virtual bool Spell(const QString& word) = 0;
  // The characters the dictionaries count as part of a word besides letters.
  virtual QString WordCharacters() = 0;
};

inline constexpr char kOrvCreateSpellEngineSymbol[] = "OrvCreateSpellEngine";
using TOrvCreateSpellEngineProc = IOrvSpellEngine* (*)();

// The kit's engine; null with the reason when the kit cannot be opened.
std::unique_ptr<IOrvSpellEngine> OrvCreateSpellEngine(QString& error);
