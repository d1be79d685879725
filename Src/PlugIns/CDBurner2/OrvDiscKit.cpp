// The one unit that calls libburn (recorders) and libisofs (images).
#include "PlugIns/CDBurner2/OrvDiscEngine.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMutex>

// libisofs.h uses the fixed-width types without including their header.
#include <stdint.h>
#include <libisofs/libisofs.h>
// In C++ libburn.h declares everything inside namespace burn.
#include <libburn/libburn.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kBlock = 2048;

void Set(QString* error, const QString& text) {
  if (error) *error = text;
}

QString IsoText(int code) { return QString::fromLocal8Bit(iso_error_to_msg(code)); }

// The newest message of at least this severity libburn queued; the queue is emptied of them.
QString BurnMessageAtLeast(const char* severityFloor) {
  char text[BURN_MSGS_MESSAGE_LEN] = {0};
  char severity[80] = {0};
  int code = 0, os = 0;
  QString last;
  while (burn::burn_msgs_obtain(const_cast<char*>(severityFloor), &code, text, &os, severity) > 0)
    last = QString::fromLocal8Bit(text);
  return last;
}

// The newest message libburn queued, for a failure that returned only a code.
QString BurnMessage(const QString& fallback) {
  char text[BURN_MSGS_MESSAGE_LEN] = {0};
  char severity[80] = {0};
  int code = 0, os = 0;
  QString last;
  while (burn::burn_msgs_obtain(const_cast<char*>("ALL"), &code, text, &os, severity) > 0)
    last = QString::fromLocal8Bit(text);
  return last.isEmpty() ? fallback : last;
}

QMutex g_initLock;
bool g_ready = false;

bool InitLibraries(QString* error) {
  QMutexLocker lock(&g_initLock);
  if (g_ready) return true;
  if (iso_init() < 0) {
    Set(error, QStringLiteral("libisofs could not be initialised"));
    return false;
  }
  iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
  if (!burn::burn_initialize()) {
    Set(error, QStringLiteral("libburn could not be initialised"));
    return false;
  }
  // Messages are collected and reported by the actions, never printed.
  burn::burn_msgs_set_severities(const_cast<char*>("ALL"), const_cast<char*>("NEVER"),
                                 const_cast<char*>("libburn: "));
  // No burn_set_signal_handling: every mode of it changes the process's signal dispositions
  // (mode 2 ignores Ctrl-C and SIGTERM for the rest of the run); the runner's own handlers stop a write.
  g_ready = true;
  return true;
}

// "/"-separated components of an image path written with "\" or "/".
QStringList Components(const QString& imagePath) {
  QString p = imagePath;
  p.replace(u'\\', u'/');
  return p.split(u'/', Qt::SkipEmptyParts);
}

class TBurnDrive : public IOrvDiscDrive {
public:
  TBurnDrive(burn::burn_drive_info* info, const QString& address) : m_info(info), m_address(address) {}
  ~TBurnDrive() override {
    if (!m_info) return;
    burn::burn_drive_release(m_info->drive, 0);
    burn::burn_drive_info_free(m_info);
  }
  burn::burn_drive* Drive() const { return m_info->drive; }

  QString Address() const override { return m_address; }
  QString ProductId() const override { return QString::fromLatin1(m_info->product).trimmed(); }
  bool CanWrite() const override {
    // Role 0 is the null drive "stdio:", role 4 a read-only file.
    const int role = burn::burn_drive_get_drive_role(m_info->drive);
    if (role == 0 || role == 4) return false;
    if (role != 1) return true;
    return m_info->write_cdr || m_info->write_cdrw || m_info->write_dvdr || m_info->write_dvdram;
  }
  int Profile() override {
    // A pseudo-drive's answer is 0xffff once libburn has settled it; asked early it says 0.
    if (burn::burn_drive_get_drive_role(m_info->drive) != 1) return kOrvStdioProfile;
    int profile = 0;
    char name[80] = {0};
    if (burn::burn_disc_get_profile(m_info->drive, &profile, name) <= 0) return 0;
    return profile;
  }
  TMediaState MediaState() override {
    switch (burn::burn_disc_get_status(m_info->drive)) {
      case burn::BURN_DISC_BLANK: return msBlank;
      case burn::BURN_DISC_APPENDABLE: return msAppendable;
      case burn::BURN_DISC_FULL: return msFull;
      case burn::BURN_DISC_EMPTY: return msNone;
      default: return msUnsuitable;
    }
  }
  bool Erasable() override { return burn::burn_disc_erasable(m_info->drive) == 1; }
  int NextWritableAddress() override {
    if (MediaState() != msAppendable) return 0;
    burn::burn_write_opts* opts = burn::burn_write_opts_new(m_info->drive);
    int lba = 0, nwa = 0;
    if (burn::burn_disc_track_lba_nwa(m_info->drive, opts, 0, &lba, &nwa) <= 0) nwa = 0;
    burn::burn_write_opts_free(opts);
    return nwa;
  }
  bool Eject(QString* error) override { return Tray(true, error); }
  bool Load(QString* error) override { return Tray(false, error); }
  bool Erase(bool fast, const std::function<void(int)>& progress, QString* error) override {
    burn::burn_disc_erase(m_info->drive, fast ? 1 : 0);
    burn::burn_progress p{};
    while (burn::burn_drive_get_status(m_info->drive, &p) == burn::BURN_DRIVE_SPAWNING) Nap();
    while (burn::burn_drive_get_status(m_info->drive, &p) != burn::BURN_DRIVE_IDLE) {
      if (progress && p.sectors > 0) progress(int(qRound(100.0 * p.sector / p.sectors)));
      Nap();
    }
    if (!burn::burn_drive_wrote_well(m_info->drive)) {
      Set(error, BurnMessage(QStringLiteral("the drive did not erase the media")));
      return false;
    }
    return true;
  }
  bool ReadBlocks(qint64 lba, int count, char* buffer, QString* error) override {
    off_t got = 0;
    // Bit 1: no messages of our own about a read error; we report it.
    // A stdio: drive reports no count; what was read is compared anyway.
    const int rr = burn::burn_read_data(m_info->drive, off_t(lba) * kBlock, buffer, off_t(count) * kBlock, &got, 2);
    if (rr <= 0 ||
        (got != 0 && got != off_t(count) * kBlock)) {
      Set(error, BurnMessage(QStringLiteral("block %1 could not be read").arg(lba)));
      return false;
    }
    return true;
  }

  // The drive learns what a write left (and leaves its write state) only when it is
  // opened anew.
  bool Regrab(QString* error) {
    burn::burn_drive_release(m_info->drive, 0);
    burn::burn_drive_info_free(m_info);
    m_info = nullptr;
    QByteArray adr = QFile::encodeName(m_address);
    if (burn::burn_drive_scan_and_grab(&m_info, adr.data(), 1) != 1 || !m_info) {
      m_info = nullptr;
      Set(error, BurnMessage(QStringLiteral("the drive could not be opened again")));
      return false;
    }
    return true;
  }

  static void Nap(int ms = 5) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  // What a wait for libburn's thread sleeps at a time: the end of a write is seen this soon.
  static void Poll() { Nap(1); }

private:
  // libburn moves the tray only on release; the drive is grabbed again afterwards.
  // A file or the null drive has no tray: eject and load succeed without doing anything.
  bool Tray(bool eject, QString* error) {
    burn::burn_drive* drive = m_info->drive;
    if (burn::burn_drive_get_drive_role(drive) != 1) return true;
    burn::burn_drive_release(drive, eject ? 1 : 0);
    if (burn::burn_drive_grab(drive, eject ? 0 : 1) != 1) {
      Set(error, BurnMessage(QStringLiteral("the drive could not be opened again")));
      return false;
    }
    return true;
  }

  burn::burn_drive_info* m_info;
  QString m_address;
};

class TIsoImage : public IOrvIsoImage {
public:
  explicit TIsoImage(IsoImage* image) : m_image(image) {}
  ~TIsoImage() override {
    if (m_source) burn::burn_source_free(m_source);
    if (m_opts) iso_write_opts_free(m_opts);
    iso_image_unref(m_image);
  }

  void SetVolumeName(const QString& name) override {
    iso_image_set_volume_id(m_image, name.toUtf8().constData());
  }
  void SetFileSystems(int systems) override { m_systems = systems; }

  TAddResult AddDirectory(const QString& imagePath, QString* error) override {
    IsoDir* dir = iso_image_get_root(m_image);
    const QStringList parts = Components(imagePath);
    for (int i = 0; i < parts.size(); ++i) {
      IsoNode* node = nullptr;
      const QByteArray name = parts[i].toUtf8();
      if (iso_dir_get_node(dir, name.constData(), &node) == 1) {
        if (iso_node_get_type(node) != LIBISO_DIR) {
          Set(error, IsoText(ISO_NODE_NAME_NOT_UNIQUE));
          return arFailed;
        }
        if (i == parts.size() - 1) return arDuplicate;
        dir = reinterpret_cast<IsoDir*>(node);
        continue;
      }
      IsoDir* made = nullptr;
      const int r = iso_tree_add_new_dir(dir, name.constData(), &made);
      if (r < 0) {
        Set(error, IsoText(r));
        return arFailed;
      }
      iso_node_set_permissions(reinterpret_cast<IsoNode*>(made), 0755);
      const time_t now = time(nullptr);
      iso_node_set_mtime(reinterpret_cast<IsoNode*>(made), now);
      iso_node_set_atime(reinterpret_cast<IsoNode*>(made), now);
      iso_node_set_ctime(reinterpret_cast<IsoNode*>(made), now);
      dir = made;
    }
    return parts.isEmpty() ? arDuplicate : arAdded;
  }

  TAddResult AddFile(const QString& imageDir, const QString& sourceFile, QString* error) override {
    IsoDir* dir = FindDir(imageDir);
    if (!dir) {
      Set(error, QStringLiteral("the folder %1 is not in the image").arg(imageDir));
      return arFailed;
    }
    const QFileInfo info(sourceFile);
    IsoNode* node = nullptr;
    // libisofs refuses relative source paths.
    const int r = iso_tree_add_new_node(m_image, dir, info.fileName().toUtf8().constData(),
                                        QFile::encodeName(info.absoluteFilePath()).constData(), &node);
    if (r < 0) {
      Set(error, IsoText(r));
      return r == int(ISO_NODE_NAME_NOT_UNIQUE) ? arDuplicate : arFailed;
    }
    return arAdded;
  }

  bool SetBootImage(const QString& bootFile, QString* error) override {
    const QByteArray path = QFile::encodeName(QFileInfo(bootFile).absoluteFilePath());
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) {
      Set(error, QString::fromLocal8Bit(strerror(errno)));
      return false;
    }
    ::close(fd);
    IsoNode* node = nullptr;
    int r = iso_tree_add_new_node(m_image, iso_image_get_root(m_image), kBootName, path.constData(), &node);
    if (r < 0) {
      Set(error, IsoText(r));
      return false;
    }
    // No tree shows the boot file; it is still written.
    iso_node_set_hidden(node, LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999 | LIBISO_HIDE_BUT_WRITE);
    ElToritoBootImage* boot = nullptr;
    r = iso_image_set_boot_image(m_image, (QByteArray("/") + kBootName).constData(), ELTORITO_NO_EMUL,
                                 (QByteArray("/") + kCatalogName).constData(), &boot);
    if (r < 0) {
      Set(error, IsoText(r));
      return false;
    }
    iso_image_set_boot_catalog_hidden(m_image, LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_JOLIET | LIBISO_HIDE_ON_1999);
    el_torito_set_boot_platform_id(boot, 0);
    uint8_t id[28] = {0};
    memcpy(id, "Orvanto", 7);
    el_torito_set_id_string(boot, id);
    return true;
  }

  bool ImportSession(IOrvDiscDrive& drive, QString* error) override;

  bool Finish(bool preserveTimes, int startBlock, QString* error) override {
    int r = iso_write_opts_new(&m_opts, 0);
    if (r < 0) {
      Set(error, IsoText(r));
      return false;
    }
    iso_write_opts_set_iso_level(m_opts, 2);
    iso_write_opts_set_rockridge(m_opts, 0);
    iso_write_opts_set_joliet(m_opts, (m_systems & 2) ? 1 : 0);
    iso_write_opts_set_always_gmt(m_opts, 1);
    // A larger ring between libisofs's writer thread and our reader keeps both busy.
    iso_write_opts_set_fifo_size(m_opts, 8192);
    if (preserveTimes) {
      // The sources' times in every tree's records (else the image's creation time).
      iso_write_opts_set_dir_rec_mtime(m_opts, 7);
    } else {
      iso_write_opts_set_dir_rec_mtime(m_opts, 0);
    }
    if (startBlock > 0 || m_imported) {
      iso_write_opts_set_appendable(m_opts, 1);
      iso_write_opts_set_ms_block(m_opts, uint32_t(startBlock));
    }
    // libisofs declares the struct on its own; it is libburn's.
    ::burn_source* made = nullptr;
    r = iso_image_create_burn_source(m_image, m_opts, &made);
    m_source = reinterpret_cast<burn::burn_source*>(made);
    if (r < 0) {
      m_source = nullptr;
      Set(error, IsoText(r));
      return false;
    }
    m_total = qint64(m_source->get_size(m_source)) / kBlock;
    return true;
  }

  qint64 TotalBlocks() const override { return m_total; }

  qint64 Read(char* buffer, qint64 size) override {
    qint64 done = 0;
    while (done < size) {
      const int chunk = int(std::min<qint64>(size - done, 1 << 20));
      const int got = m_source->read_xt ? m_source->read_xt(m_source, reinterpret_cast<unsigned char*>(buffer + done), chunk)
                                        : m_source->read(m_source, reinterpret_cast<unsigned char*>(buffer + done), chunk);
      if (got < 0) return -1;
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  // The image as libburn takes it; the image keeps its own reference.
  burn::burn_source* Source() const { return m_source; }

private:
  static constexpr const char* kBootName = "orvboot.img";
  static constexpr const char* kCatalogName = "orvboot.cat";

  IsoDir* FindDir(const QString& imageDir) {
    IsoDir* dir = iso_image_get_root(m_image);
    for (const QString& part : Components(imageDir)) {
      IsoNode* node = nullptr;
      if (iso_dir_get_node(dir, part.toUtf8().constData(), &node) != 1 || iso_node_get_type(node) != LIBISO_DIR)
        return nullptr;
      dir = reinterpret_cast<IsoDir*>(node);
    }
    return dir;
  }

  IsoImage* m_image;
  IsoWriteOpts* m_opts = nullptr;
  burn::burn_source* m_source = nullptr;
  int m_systems = 1;
  qint64 m_total = 0;
  bool m_imported = false;
};

// The disc's sessions as libisofs reads them: blocks through burn_read_data.
struct TDriveSourceData {
  TBurnDrive* drive;
};

int SourceOpen(IsoDataSource*) { return 1; }
int SourceClose(IsoDataSource*) { return 1; }
int SourceRead(IsoDataSource* src, uint32_t lba, uint8_t* buffer) {
  auto* data = static_cast<TDriveSourceData*>(src->data);
  QString ignored;
  return data->drive->ReadBlocks(lba, 1, reinterpret_cast<char*>(buffer), &ignored) ? 1 : ISO_DATA_SOURCE_FAILURE;
}
void SourceFree(IsoDataSource* src) { delete static_cast<TDriveSourceData*>(src->data); }

bool TIsoImage::ImportSession(IOrvDiscDrive& drive, QString* error) {
  auto* burnDrive = dynamic_cast<TBurnDrive*>(&drive);
  if (!burnDrive || drive.MediaState() != IOrvDiscDrive::msAppendable) return true;
  auto* src = new IsoDataSource{};
  src->version = 0;
  src->refcount = 1;
  src->open = SourceOpen;
  src->close = SourceClose;
  src->read_block = SourceRead;
  src->free_data = SourceFree;
  src->data = new TDriveSourceData{burnDrive};
  IsoReadOpts* ropts = nullptr;
  iso_read_opts_new(&ropts, 0);
  // The start of the last session.
  burn::burn_write_opts* wopts = burn::burn_write_opts_new(burnDrive->Drive());
  int lba = 0, nwa = 0;
  burn::burn_disc_track_lba_nwa(burnDrive->Drive(), wopts, 0, &lba, &nwa);
  burn::burn_write_opts_free(wopts);
  int start = 0;
  burn::burn_disc* disc = burn::burn_drive_get_disc(burnDrive->Drive());
  if (disc) {
    int sessions = 0;
    burn::burn_session** list = burn::burn_disc_get_sessions(disc, &sessions);
    if (sessions > 0) {
      int tracks = 0;
      burn::burn_track** t = burn::burn_session_get_tracks(list[sessions - 1], &tracks);
      if (tracks > 0) {
        burn::burn_toc_entry entry{};
        burn::burn_track_get_entry(t[0], &entry);
        start = entry.start_lba;
      }
    }
    burn::burn_disc_free(disc);
  }
  iso_read_opts_set_start_block(ropts, uint32_t(start));
  IsoReadImageFeatures* features = nullptr;
  const int r = iso_image_import(m_image, src, ropts, &features);
  iso_read_opts_free(ropts);
  iso_data_source_unref(src);
  if (features) iso_read_image_features_destroy(features);
  if (r < 0) {
    Set(error, IsoText(r));
    return false;
  }
  m_imported = true;
  return true;
}

// libburn's write thread, watched until the drive is idle again.
bool RunWrite(TBurnDrive& drive, burn::burn_source* source, const IOrvDiscEngine::TWriteOptions& options,
              const IOrvDiscDrive::TWriteProgress& progress, const std::atomic<bool>& cancel, QString* error) {
  burn::burn_drive* d = drive.Drive();
  burn::burn_disc* disc = burn::burn_disc_create();
  burn::burn_session* session = burn::burn_session_create();
  burn::burn_disc_add_session(disc, session, BURN_POS_END);
  burn::burn_track* track = burn::burn_track_create();
  burn::burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
  burn::burn_track_set_source(track, source);
  burn::burn_session_add_track(session, track, BURN_POS_END);
  burn::burn_write_opts* opts = burn::burn_write_opts_new(d);
  burn::burn_write_opts_set_perform_opc(opts, 0);
  // Only a real recorder keeps a disc open for more sessions; libburn refuses the flag elsewhere.
  const bool multi = !options.closeDisc && burn::burn_drive_get_drive_role(d) == 1;
  burn::burn_write_opts_set_multi(opts, multi ? 1 : 0);
  burn::burn_write_opts_set_simulate(opts, options.simulate ? 1 : 0);
  burn::burn_write_opts_set_underrun_proof(opts, 1);
  // A file is flushed by the system like any other copy; libburn would otherwise sync every 32 MiB.
  burn::burn_write_opts_set_stdio_fsync(opts, -1);
  burn::burn_write_opts_set_dvd_obs(opts, 64 * 1024);
  const auto cleanup = [&] {
    burn::burn_write_opts_free(opts);
    burn::burn_track_free(track);
    burn::burn_session_free(session);
    burn::burn_disc_free(disc);
  };
  char reasons[BURN_REASONS_LEN] = {0};
  if (burn::burn_write_opts_auto_write_type(opts, disc, reasons, 0) == burn::BURN_WRITE_NONE) {
    Set(error, QString::fromLocal8Bit(reasons));
    cleanup();
    return false;
  }
  burn::burn_progress p{};
  bool cancelled = false;
  bool started = false;
  int lastStage = -1;
  std::chrono::steady_clock::time_point lastReport{};
  // A refused write leaves the drive idle and an error in libburn's queue. The usual
  // reason is the thread of the previous operation, which ends just after the drive
  // turned idle, so the write is asked again for a while.
  QString refusal;
  for (int attempt = 0; attempt < 40 && !started; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    BurnMessage(QString());  // what earlier calls left in the queue is not this write's
    burn::burn_disc_write(opts, disc);
    refusal.clear();
    if (burn::burn_drive_get_status(d, &p) == burn::BURN_DRIVE_IDLE) refusal = BurnMessageAtLeast("SORRY");
    started = refusal.isEmpty();
  }
  while (burn::burn_drive_get_status(d, &p) == burn::BURN_DRIVE_SPAWNING) TBurnDrive::Poll();
  for (;;) {
    const burn::burn_drive_status status = burn::burn_drive_get_status(d, &p);
    if (status == burn::BURN_DRIVE_IDLE) break;
    if (cancel.load() && !cancelled) {
      cancelled = true;
      burn::burn_drive_cancel(d);
    }
    int stage = 4;
    if (status == burn::BURN_DRIVE_CLOSING_TRACK || status == burn::BURN_DRIVE_CLOSING_SESSION ||
        status == burn::BURN_DRIVE_WRITING_LEADOUT || status == burn::BURN_DRIVE_WRITING_SYNC)
      stage = 5;
    else if (status == burn::BURN_DRIVE_FORMATTING)
      stage = 1;
    else if (status == burn::BURN_DRIVE_WRITING_LEADIN || status == burn::BURN_DRIVE_WRITING_PREGAP)
      stage = 2;
    // Progress from sectors written, the writer's times have no counterpart.
    const int percent = p.sectors > 0 ? int(qRound(100.0 * p.sector / p.sectors)) : 0;
    // Progress as often as before (every 5 ms, at each change of stage and while stopping), the end sooner.
    const auto now = std::chrono::steady_clock::now();
    if (progress && (stage != lastStage || cancelled || now - lastReport >= std::chrono::milliseconds(5))) {
      progress(stage, percent);
      lastReport = now;
    }
    lastStage = stage;
    TBurnDrive::Poll();
  }
  // libburn refuses some writes without starting its thread and without a failing answer:
  // only its message queue tells, so a write that never ran or left an error there failed.
  const QString problem = started ? BurnMessageAtLeast("SORRY") : refusal;
  const bool ok = burn::burn_drive_wrote_well(d) && !cancelled && started && problem.isEmpty();
  cleanup();
  if (cancelled || cancel.load()) {
    Set(error, QString());
    return false;
  }
  if (!ok) {
    Set(error, problem.isEmpty() ? BurnMessage(QStringLiteral("the drive did not write the data")) : problem);
    return false;
  }
  if (progress) progress(6, 100);
  return true;
}

// Reads the written blocks back against the source: the first and last 16, or all.
bool Verify(TBurnDrive& drive, qint64 start, qint64 blocks, int level,
            const std::function<bool(qint64 lba, int count, char* buffer)>& expected, QString* error) {
  if (level <= 0 || blocks <= 0) return true;
  const auto check = [&](qint64 from, qint64 count) {
    QByteArray want(int(count * kBlock), '\0'), got(int(count * kBlock), '\0');
    if (!expected(from, int(count), want.data())) return false;
    if (!drive.ReadBlocks(start + from, int(count), got.data(), nullptr)) return false;
    return want == got;
  };
  bool ok = true;
  if (level == 1) {
    const qint64 n = std::min<qint64>(16, blocks);
    ok = check(0, n) && check(blocks - n, n);
  } else {
    for (qint64 at = 0; ok && at < blocks; at += 512) ok = check(at, std::min<qint64>(512, blocks - at));
  }
  if (!ok) Set(error, QStringLiteral("verify"));
  return ok;
}

// Passes an image through to libburn and keeps what verification needs: the first
// and last 16 blocks, and with full verification a hash of every block.
class TRecordingSource {
public:
  TRecordingSource(burn::burn_source* inner, int level) : m_inner(inner), m_level(level) {
    m_source.refcount = 1;
    m_source.version = 1;
    m_source.read = nullptr;
    m_source.read_sub = nullptr;
    m_source.read_xt = &TRecordingSource::ReadXt;
    m_source.get_size = &TRecordingSource::GetSize;
    m_source.set_size = &TRecordingSource::SetSize;
    m_source.free_data = nullptr;
    m_source.cancel = &TRecordingSource::Cancel;
    m_source.next = nullptr;
    m_source.data = this;
  }
  burn::burn_source* Source() { return &m_source; }

  bool Verify(TBurnDrive& drive, qint64 start, QString* error) {
    const qint64 blocks = m_blocks;
    const qint64 edge = std::min<qint64>(16, blocks);
    QByteArray got(512 * kBlock, '\0');
    bool ok = drive.ReadBlocks(start, int(edge), got.data(), nullptr) && got.left(int(edge * kBlock)) == m_first;
    if (ok) {
      const QByteArray last = m_last.right(int(edge * kBlock));
      ok = drive.ReadBlocks(start + blocks - edge, int(edge), got.data(), nullptr) &&
           got.left(int(edge * kBlock)) == last;
    }
    for (qint64 at = 0; ok && m_level >= 2 && at < blocks; at += 512) {
      const int n = int(std::min<qint64>(512, blocks - at));
      ok = drive.ReadBlocks(start + at, n, got.data(), nullptr);
      for (int i = 0; ok && i < n; ++i) ok = Hash(got.constData() + qint64(i) * kBlock) == m_hashes[size_t(at + i)];
    }
    if (!ok) Set(error, QStringLiteral("verify"));
    return ok;
  }

private:
  static quint64 Hash(const char* block) {
    quint64 h = 1469598103934665603ULL;
    for (int i = 0; i < kBlock; ++i) h = (h ^ quint8(block[i])) * 1099511628211ULL;
    return h;
  }
  static TRecordingSource* Self(burn::burn_source* s) { return static_cast<TRecordingSource*>(s->data); }
  static int ReadXt(burn::burn_source* s, unsigned char* buffer, int size) {
    TRecordingSource* self = Self(s);
    burn::burn_source* in = self->m_inner;
    const int got = in->read_xt ? in->read_xt(in, buffer, size) : in->read(in, buffer, size);
    if (got > 0) self->Keep(reinterpret_cast<const char*>(buffer), got);
    return got;
  }
  static off_t GetSize(burn::burn_source* s) { return Self(s)->m_inner->get_size(Self(s)->m_inner); }
  static int SetSize(burn::burn_source* s, off_t size) { return Self(s)->m_inner->set_size(Self(s)->m_inner, size); }
  static int Cancel(burn::burn_source* s) {
    burn::burn_source* in = Self(s)->m_inner;
    return (in->version >= 1 && in->cancel) ? in->cancel(in) : 1;
  }
  void Keep(const char* data, int size) {
    m_pending.append(data, size);
    qsizetype at = 0;
    for (; at + kBlock <= m_pending.size(); at += kBlock) {
      const char* block = m_pending.constData() + at;
      if (m_blocks < 16) m_first.append(block, kBlock);
      m_last.append(block, kBlock);
      if (m_last.size() > 16 * kBlock) m_last.remove(0, m_last.size() - 16 * kBlock);
      if (m_level >= 2) m_hashes.push_back(Hash(block));
      ++m_blocks;
    }
    m_pending.remove(0, at);
  }

  burn::burn_source m_source{};
  burn::burn_source* m_inner;
  int m_level;
  QByteArray m_pending, m_first, m_last;
  std::vector<quint64> m_hashes;
  qint64 m_blocks = 0;
};

// A source as libburn reads it: an ISO file or a laid-out image. libburn asks a sector at
// a time on its write thread, which also does the writing: a thread of our own reads the
// source ahead into a ring of chunks, so reading and writing overlap and libburn's thread
// only copies out of memory (libburn's own fd source makes a read call per sector; its fifo
// waits by polling and hands over 2 KiB at a time).
// The ring is small enough that what libburn copies is still in the cache, and the
// reader, which is the faster side, is woken only once half the ring is free again:
// a wake-up per chunk costs more than the copy.
class TReadAheadSource {
public:
  // Reads up to want bytes at offset at; 0 at the end, -1 on an error.
  using TFill = std::function<qint64(char* buffer, qint64 want, qint64 at)>;

  TReadAheadSource(qint64 size, TFill fill) : m_size(size), m_fill(std::move(fill)) {
    m_source.refcount = 1;
    m_source.version = 1;
    m_source.read_xt = &TReadAheadSource::ReadXt;
    m_source.get_size = [](burn::burn_source* s) { return off_t(Self(s)->m_size); };
    m_source.set_size = [](burn::burn_source*, off_t) { return 1; };
    m_source.cancel = [](burn::burn_source*) { return 1; };
    m_source.data = this;
    for (TChunk& chunk : m_chunks) chunk.data.resize(kChunk);
    // Started here rather than on libburn's thread, which only reads.
    m_reader = std::thread([this] { ReadAhead(); });
  }
  ~TReadAheadSource() {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_stop = true;
    }
    m_room.notify_all();
    if (m_reader.joinable()) m_reader.join();
  }
  burn::burn_source* Source() { return &m_source; }

private:
  static constexpr int kChunk = 128 << 10;
  static constexpr int kChunks = 16;
  static constexpr int kRefill = kChunks / 2;
  struct TChunk {
    QByteArray data;
    qint64 filled = 0;   // bytes read into it, once ready
    bool ready = false;  // filled by the reader and not yet released by libburn's side
    bool last = false;   // the end of the file or a failed read comes with it
  };

  static TReadAheadSource* Self(burn::burn_source* s) { return static_cast<TReadAheadSource*>(s->data); }
  static int ReadXt(burn::burn_source* s, unsigned char* buffer, int size) { return Self(s)->Take(buffer, size); }

  int Take(unsigned char* buffer, int size) {
    int done = 0;
    while (done < size) {
      TChunk& chunk = m_chunks[m_take % kChunks];
      if (!m_holding) {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!chunk.ready) {
          m_takerWaiting = true;
          m_data.wait(lock, [&] { return chunk.ready; });
          m_takerWaiting = false;
        }
        m_holding = true;
        m_next = 0;
        m_available = chunk.filled;
        m_ended = chunk.last;
      }
      if (m_next == m_available) {
        if (m_ended) return done > 0 ? done : (m_failed ? -1 : 0);
        Release(chunk);
        continue;
      }
      const int n = int(std::min<qint64>(size - done, m_available - m_next));
      memcpy(buffer + done, chunk.data.constData() + m_next, size_t(n));
      m_next += n;
      done += n;
    }
    return done;
  }

  void Release(TChunk& chunk) {
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      chunk.ready = false;
      ++m_free;
      wake = m_readerWaiting && m_free >= kRefill;
    }
    if (wake) m_room.notify_one();
    ++m_take;
    m_holding = false;
  }

  void ReadAhead() {
    qint64 at = 0;
    for (qint64 index = 0;; ++index) {
      TChunk& chunk = m_chunks[index % kChunks];
      {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_free == 0) {
          m_readerWaiting = true;
          m_room.wait(lock, [&] { return m_stop || m_free >= kRefill; });
          m_readerWaiting = false;
        }
        if (m_stop) return;
        --m_free;
      }
      qint64 filled = 0;
      bool failed = false;
      const qint64 room = chunk.data.size();
      while (filled < room && at < m_size) {
        const qint64 n = m_fill(chunk.data.data() + filled, std::min(room - filled, m_size - at), at);
        if (n <= 0) {
          failed = n < 0;
          break;
        }
        filled += n;
        at += n;
      }
      const bool last = failed || filled < room || at >= m_size;
      bool wake = false;
      {
        std::lock_guard<std::mutex> lock(m_lock);
        if (failed) m_failed = true;
        chunk.filled = filled;
        chunk.last = last;
        chunk.ready = true;
        wake = m_takerWaiting;
      }
      if (wake) m_data.notify_one();
      if (last) return;
    }
  }

  burn::burn_source m_source{};
  qint64 m_size;
  TFill m_fill;
  TChunk m_chunks[kChunks];
  std::mutex m_lock;
  std::condition_variable m_data;  // a chunk became ready
  std::condition_variable m_room;  // enough chunks were released
  std::thread m_reader;
  int m_free = kChunks;
  bool m_readerWaiting = false;
  bool m_takerWaiting = false;
  bool m_stop = false;
  bool m_failed = false;
  // libburn's side, touched by its write thread only.
  qint64 m_take = 0;
  qint64 m_next = 0;
  qint64 m_available = 0;
  bool m_holding = false;
  bool m_ended = false;
};

class TDiscEngine : public IOrvDiscEngine {
public:
  QStringList ScanAddresses(QString* error) override {
    if (!InitLibraries(error)) return {};
    burn::burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    QStringList out;
    // The scan runs on libburn's own thread and must be asked until it has ended;
    // a drive is busy while it runs.
    int r = 0;
    while ((r = burn::burn_drive_scan(&infos, &count)) == 0) TBurnDrive::Poll();
    if (r < 0) return out;
    for (unsigned int i = 0; i < count; ++i) {
      char adr[BURN_DRIVE_ADR_LEN] = {0};
      if (burn::burn_drive_get_adr(&infos[i], adr) > 0) out << QString::fromLocal8Bit(adr);
    }
    burn::burn_drive_info_free(infos);
    return out;
  }

  std::unique_ptr<IOrvDiscDrive> OpenDrive(const QString& address, QString* error) override {
    if (!InitLibraries(error)) return nullptr;
    burn::burn_drive_info* info = nullptr;
    QByteArray adr = QFile::encodeName(address);
    if (burn::burn_drive_scan_and_grab(&info, adr.data(), 1) != 1 || !info) {
      Set(error, BurnMessage(QStringLiteral("no drive at %1").arg(address)));
      return nullptr;
    }
    return std::make_unique<TBurnDrive>(info, address);
  }

  std::unique_ptr<IOrvIsoImage> NewImage(QString* error) override {
    if (!InitLibraries(error)) return nullptr;
    IsoImage* image = nullptr;
    const int r = iso_image_new("", &image);
    if (r < 0) {
      Set(error, IsoText(r));
      return nullptr;
    }
    return std::make_unique<TIsoImage>(image);
  }

  bool WriteImage(IOrvDiscDrive& drive, IOrvIsoImage& image, const TWriteOptions& options,
                  const IOrvDiscDrive::TWriteProgress& progress, const std::atomic<bool>& cancel,
                  QString* error) override {
    auto& d = dynamic_cast<TBurnDrive&>(drive);
    auto& img = dynamic_cast<TIsoImage&>(image);
    const qint64 start = drive.NextWritableAddress();
    // The image is streamed once, so what verification compares with is kept on the way.
    TRecordingSource recorder(img.Source(), options.verification);
    burn::burn_source* inner = recorder.Source();
    // Taken from libisofs in large blocks, as an ISO file is.
    TReadAheadSource ahead(qint64(inner->get_size(inner)), [inner](char* buffer, qint64 want, qint64) -> qint64 {
      return inner->read_xt(inner, reinterpret_cast<unsigned char*>(buffer), int(want));
    });
    const bool ok = RunWrite(d, ahead.Source(), options, progress, cancel, error);
    if (!ok || options.simulate || options.verification == 0) return ok;
    if (progress) progress(7, 0);
    if (!d.Regrab(error)) return false;
    return recorder.Verify(d, start, error);
  }

  bool WriteFile(IOrvDiscDrive& drive, const QString& isoFile, const TWriteOptions& options,
                 const IOrvDiscDrive::TWriteProgress& progress, const std::atomic<bool>& cancel,
                 QString* error) override {
    auto& d = dynamic_cast<TBurnDrive&>(drive);
    const int fd = ::open(QFile::encodeName(isoFile).constData(), O_RDONLY);
    if (fd < 0) {
      Set(error, QString::fromLocal8Bit(strerror(errno)));
      return false;
    }
    struct stat st {};
    fstat(fd, &st);
    const qint64 start = drive.NextWritableAddress();
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    TReadAheadSource file(st.st_size, [fd](char* buffer, qint64 want, qint64 at) -> qint64 {
      ssize_t n = 0;
      do n = pread(fd, buffer, size_t(want), off_t(at));
      while (n < 0 && errno == EINTR);
      return n;
    });
    const bool ok = RunWrite(d, file.Source(), options, progress, cancel, error);
    if (!ok || options.simulate || options.verification == 0) {
      ::close(fd);
      return ok;
    }
    if (progress) progress(7, 0);
    if (!d.Regrab(error)) {
      ::close(fd);
      return false;
    }
    const qint64 blocks = (st.st_size + kBlock - 1) / kBlock;
    const bool same = Verify(d, start, blocks, options.verification,
                             [fd, &st](qint64 lba, int count, char* buffer) {
                               const qint64 at = lba * kBlock;
                               const qint64 want = std::min<qint64>(qint64(count) * kBlock, st.st_size - at);
                               return pread(fd, buffer, size_t(want), off_t(at)) == want;
                             },
                             error);
    ::close(fd);
    return same;
  }

};

}  // namespace

extern "C" __attribute__((visibility("default"))) IOrvDiscEngine* OrvCreateDiscEngine() { return new TDiscEngine; }
