// The ports the remote control can be set to: each of "COM1" to "COM4" whose device opens
// for reading and writing, exclusively, then "NULL". "COMn" stands for the device named by
// the setting "COMn Device" (a USB adapter, a test pseudo-terminal), else /dev/ttyS<n-1>;
// the Options dialog offers the system's serial ports for it, or any path typed in.
#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

class PortProbe {
 public:
  virtual ~PortProbe() = default;
  // True when the device opens as asked; it is closed again at once.
  virtual bool Opens(const QString& device) = 0;
};

// Through QSerialPort, which opens a port exclusively: one held by another program fails.
class SerialPortProbe final : public PortProbe {
 public:
  bool Opens(const QString& device) override;
};

// The devices behind "COM1" to "COM4" as the settings name them.
QStringList StoredComDevices(const SettingsStore& store);

// The COM names whose device (devices[0] for "COM1" ...) opens, then "NULL".
QStringList AvailableRemotePorts(const QStringList& devices, PortProbe& probe);
QStringList AvailableRemotePorts(const SettingsStore& store, PortProbe& probe);

// The serial ports below devFolder an operator may put behind a COM name: the stable names
// of serial/by-id (a USB adapter keeps its name there whatever order it was plugged in),
// then ttyUSB*, ttyACM* and ttyS*, each kind in number order. Nothing is opened.
QStringList SystemSerialPorts(const QString& devFolder = QStringLiteral("/dev"));
