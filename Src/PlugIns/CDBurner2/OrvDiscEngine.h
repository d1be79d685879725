#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

// What the disc actions ask of recorders and images. The kit behind it
// (kits/libOrvDiscKit.so) holds everything that calls libburn and libisofs, so
// a run without disc actions never maps either library.

// The MMC profile libburn reports for a stdio: pseudo-drive.
inline constexpr int kOrvStdioProfile = 0xffff;

class IOrvDiscDrive {
public:
  enum TMediaState : int { msNone, msBlank, msAppendable, msFull, msUnsuitable };
  // Stages of a write, in the data writer's codes (4 writing, 5 finalising, 6 done).
  using TWriteProgress = std::function<void(int stage, int percent)>;

  virtual ~IOrvDiscDrive() = default;
  virtual QString Address() const = 0;
  virtual QString ProductId() const = 0;
  // libburn can write it (the null drive cannot).
  virtual bool CanWrite() const = 0;
  virtual int Profile() = 0;
  virtual TMediaState MediaState() = 0;
  virtual bool Erasable() = 0;
  // The block a new session starts at.
  virtual int NextWritableAddress() = 0;
  virtual bool Eject(QString* error) = 0;
  virtual bool Load(QString* error) = 0;
  virtual bool Erase(bool fast, const std::function<void(int percent)>& progress, QString* error) = 0;
  // Reads whole 2048-byte blocks.
  virtual bool ReadBlocks(qint64 lba, int count, char* buffer, QString* error) = 0;
};

// A file-system image under construction. Image paths use "\" or "/".
class IOrvIsoImage {
public:
  enum TAddResult : int { arAdded, arDuplicate, arFailed };
  virtual ~IOrvIsoImage() = default;
  virtual void SetVolumeName(const QString& name) = 0;
  // Any sum of 1 (ISO 9660), 2 (Joliet), 4 (UDF; written elsewhere, the image keeps the flag).
  virtual void SetFileSystems(int systems) = 0;
  virtual TAddResult AddDirectory(const QString& imagePath, QString* error) = 0;
  // sourceFile absolute; the item keeps the source's name.
  virtual TAddResult AddFile(const QString& imageDir, const QString& sourceFile, QString* error) = 0;
  virtual bool SetBootImage(const QString& bootFile, QString* error) = 0;
  // Takes the last session of the disc as the image's starting tree.
  virtual bool ImportSession(IOrvDiscDrive& drive, QString* error) = 0;
  // Lays the image out; starts at startBlock (the next writable address of a disc).
  virtual bool Finish(bool preserveTimes, int startBlock, QString* error) = 0;
  virtual qint64 TotalBlocks() const = 0;
  virtual int BlockSize() const { return 2048; }
  // The laid-out image in order; 0 at its end, -1 on an error.
  virtual qint64 Read(char* buffer, qint64 size) = 0;
  // The finished image as a file, when it was laid out into one; empty otherwise.
  virtual QString ImageFile() const { return QString(); }
};

class IOrvDiscEngine {
public:
  struct TWriteOptions {
    bool closeDisc = false;
    bool simulate = false;
    int verification = 0;  // 0 none, 1 first and last 16 blocks, 2 all
  };
  virtual ~IOrvDiscEngine() = default;
  // Addresses libburn's scan finds; the caller adds its configured ones.
  virtual QStringList ScanAddresses(QString* error) = 0;
  // Grabs the drive; null with the reason when libburn cannot.
  virtual std::unique_ptr<IOrvDiscDrive> OpenDrive(const QString& address, QString* error) = 0;
  virtual std::unique_ptr<IOrvIsoImage> NewImage(QString* error) = 0;
  // Writes a finished image or an ISO file at the drive's next writable address. A set
  // cancel flag stops the write; the result is then False with an empty error.
  virtual bool WriteImage(IOrvDiscDrive& drive, IOrvIsoImage& image, const TWriteOptions& options,
                          const IOrvDiscDrive::TWriteProgress& progress, const std::atomic<bool>& cancel,
                          QString* error) = 0;
  virtual bool WriteFile(IOrvDiscDrive& drive, const QString& isoFile, const TWriteOptions& options,
                         const IOrvDiscDrive::TWriteProgress& progress, const std::atomic<bool>& cancel,
                         QString* error) = 0;
};

using TOrvCreateDiscEngineProc = IOrvDiscEngine* (*)();
inline constexpr const char* kOrvDiscKitFile = "kits/libOrvDiscKit.so";
inline constexpr const char* kOrvCreateDiscEngineSymbol = "OrvCreateDiscEngine";

// The engine, the kit loaded on first use; null with the reason when it cannot be loaded.
IOrvDiscEngine* OrvDiscEngine(QString* error);

// Loads relativePath from beside the package's file and resolves symbol; null with the reason.
void* OrvResolveBesideDiscPackage(const QString& relativePath, const char* symbol, QString* error);
