#pragma once

#include "PlugIns/CDBurner2/OrvDiscEngine.h"

#include <QMap>

// Drives as a machine with real recorders would show them: the scan finds the
// addresses given, and every address opens as a drive of the given product id.
class TOrvFakeDiscEngine : public IOrvDiscEngine {
public:
  class TDrive : public IOrvDiscDrive {
  public:
    TDrive(const QString& address, const QString& product) : m_address(address), m_product(product) {}
    QString Address() const override { return m_address; }
    QString ProductId() const override { return m_product; }
    bool CanWrite() const override { return true; }
    int Profile() override { return 0x09; }
    TMediaState MediaState() override { return msBlank; }
    bool Erasable() override { return false; }
    int NextWritableAddress() override { return 0; }
    bool Eject(QString*) override { return true; }
    bool Load(QString*) override { return true; }
    bool Erase(bool, const std::function<void(int)>&, QString*) override { return false; }
    bool ReadBlocks(qint64, int, char*, QString*) override { return false; }

  private:
    QString m_address, m_product;
  };

  QStringList scanned;          // what the scan finds
  QMap<QString, QString> products;  // address -> product id; others open as "CONFIGURED"
  int scans = 0;
  QStringList opened;

  QStringList ScanAddresses(QString*) override {
    ++scans;
    return scanned;
  }
  std::unique_ptr<IOrvDiscDrive> OpenDrive(const QString& address, QString*) override {
    opened << address;
    return std::make_unique<TDrive>(address, products.value(address, QStringLiteral("CONFIGURED")));
  }
  std::unique_ptr<IOrvIsoImage> NewImage(QString*) override { return nullptr; }
  bool WriteImage(IOrvDiscDrive&, IOrvIsoImage&, const TWriteOptions&, const IOrvDiscDrive::TWriteProgress&,
                  const std::atomic<bool>&, QString*) override {
    return false;
  }
  bool WriteFile(IOrvDiscDrive&, const QString&, const TWriteOptions&, const IOrvDiscDrive::TWriteProgress&,
                 const std::atomic<bool>&, QString*) override {
    return false;
  }
};
