/*
 * Finds which of the four COM names the remote control can use by trying to open each one's device
 * through a PortProbe, and lists the system's serial devices for the operator. StoredComDevices
 * reads the four paths in table order. AvailableRemotePorts maps position n to COM(n+1) and ends
 * with NULL. SystemSerialPorts only reads directory listings.
 */
#include "options/RemotePorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>

#include "platform/SettingsStore.h"

bool SerialPortProbe::Opens(const QString& device) {
  // Only an existing device: QSerialPort must not be left to guess from a bare name.
  if (!QFileInfo::exists(device) || QFileInfo(device).isDir()) return false;
  QSerialPort port;
  port.setPortName(device);
  // A port held by another program fails here and is therefore left out of the list.
  if (!port.open(QIODevice::ReadWrite)) return false;
  port.close();
  return true;
}

QStringList StoredComDevices(const SettingsStore& store) {
  QStringList devices;
  for (const settings::TextSetting& com : settings::kComDevice) devices << store.Read(com);
  return devices;
}

QStringList AvailableRemotePorts(const QStringList& devices, PortProbe& probe) {
  QStringList ports;
  // At most four devices are tried. A failing device drops only its own name, so later ports keep
  // their numbers: if the second of four devices fails, the result is COM1, COM3, COM4, NULL.
  for (int n = 0; n < 4 && n < devices.size(); ++n) {
    if (probe.Opens(devices[n])) ports << QStringLiteral("COM%1").arg(n + 1);
  }
  // NULL is offered even when no device opens.
  ports << QStringLiteral("NULL");
  return ports;
}

QStringList AvailableRemotePorts(const SettingsStore& store, PortProbe& probe) {
  return AvailableRemotePorts(StoredComDevices(store), probe);
}

namespace {

// ttyS2 before ttyS10: names ordered by what precedes their trailing number, then by it.
QStringList InNumberOrder(QStringList names) {
  const auto split = [](const QString& name) {
    // This walks back over trailing digits. "ttyS10" splits into ("ttyS", 10); a name with no
    // digits gets 0, because the empty remainder converts to 0.
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit()) --digits;
    return std::pair{name.left(digits), name.mid(digits).toLongLong()};
  };
  // Pairs compare the prefix first and then the number, so "ttyS2" sorts before "ttyS10".
  std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return split(a) < split(b); });
  return names;
}

}  // namespace

QStringList SystemSerialPorts(const QString& devFolder) {
  QStringList ports;
  const QDir byId(devFolder + QStringLiteral("/serial/by-id"));
  // Device nodes only; the by-id names come before every /dev name.
  for (const QString& name : InNumberOrder(byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)))
    ports << byId.filePath(name);
  const QDir dev(devFolder);
  for (const char* pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
    const QStringList found =
        dev.entryList({QString::fromLatin1(pattern)}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : InNumberOrder(found)) ports << dev.filePath(name);
  }
  return ports;
}
