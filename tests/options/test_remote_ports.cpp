// The remote port list: the COM names whose device opens, then "NULL"; and the probe on
// real terminals (pseudo-terminals stand in for serial ports).
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>

#include "options/RemotePorts.h"
#include "platform/SettingsStore.h"

namespace {

struct FakeProbe final : PortProbe {
  QStringList present;
  QStringList asked;
  bool Opens(const QString& device) override {
    asked << device;
    return present.contains(device);
  }
};

TEST(RemotePorts, ListsThePortsThatOpenThenNull) {
  QTemporaryDir dir;
  SettingsStore store(dir.filePath(QStringLiteral("KORVO XA.ini")));
  store.Write(settings::kComDevice[3], QStringLiteral("/dev/ttyUSB0"));
  struct Case {
    QStringList present;
    QStringList ports;
  };
  const Case cases[] = {
      {{}, {"NULL"}},
      {{"/dev/ttyS1"}, {"COM2", "NULL"}},
      {{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"}, {"COM1", "COM3", "COM4", "NULL"}},
      {{"/dev/ttyS3"}, {"NULL"}},  // COM4 stands for the adapter named in its setting
  };
  for (const Case& c : cases) {
    FakeProbe probe;
    probe.present = c.present;
    EXPECT_EQ(AvailableRemotePorts(store, probe), c.ports) << c.present.join(u',').toStdString();
    EXPECT_EQ(probe.asked, (QStringList{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyUSB0"}));
  }
}

// What Options offers behind a COM name: the stable by-id names first, then the adapters
// and the built-in ports, each kind in number order; nothing else of /dev.
TEST(SystemSerialPorts, ListsTheSerialPortsOfTheSystemInOrder) {
  QTemporaryDir dev;
  const auto make = [&](const QString& name) {
    QDir().mkpath(QFileInfo(dev.filePath(name)).path());
    QFile f(dev.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(name);
  };
  for (const char* name : {"ttyS10", "ttyS2", "ttyS0", "ttyUSB1", "ttyUSB0", "ttyACM0", "tty0", "tty", "pts/0",
                           "ttyprintk", "null", "sda1"})
    make(QString::fromLatin1(name));
  QDir().mkpath(dev.filePath("serial/by-id"));
  ASSERT_TRUE(QFile::link(dev.filePath("ttyUSB1"), dev.filePath("serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0")));
  const QString d = dev.path();
  EXPECT_EQ(SystemSerialPorts(d),
            (QStringList{d + "/serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0", d + "/ttyUSB0", d + "/ttyUSB1",
                         d + "/ttyACM0", d + "/ttyS0", d + "/ttyS2", d + "/ttyS10"}));
  EXPECT_TRUE(SystemSerialPorts(dev.filePath("missing")).isEmpty());
}

TEST(SerialPortProbe, OpensAFreeTerminalButNotOneInUseOrMissing) {
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  close(slave);
  const QString device = QString::fromLocal8Bit(name);
  SerialPortProbe probe;
  EXPECT_TRUE(probe.Opens(device));
  EXPECT_TRUE(probe.Opens(device));  // closed again after the probe
  {
    QSerialPort holder;  // another program has the port
    holder.setPortName(device);
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    EXPECT_FALSE(probe.Opens(device));
  }
  EXPECT_FALSE(probe.Opens(QStringLiteral("/dev/ttyKORVO-none")));
  close(master);
}

}  // namespace
