// What the stream sends where: the "Stream" values of the settings, read and made sane
// (a mount always starts with '/', the bit rate within what the encoders take).
#pragma once

#include <QString>

class SettingsStore;

struct StreamSettings {
  enum class Format { Mp3, Opus };
  static constexpr int kMinBitrate = 64;   // kbit/s
  static constexpr int kMaxBitrate = 320;

  bool enabled = false;
  QString host;
  int port = 8000;
  QString mount = QStringLiteral("/live");
  QString user = QStringLiteral("source");
  QString password;
  Format format = Format::Mp3;
  int bitrate = 128;
  QString name;
  QString description;
  QString genre;
  bool isPublic = false;

  // "host:port/mount", as the status and the log name the server (never the password).
  QString Where() const;
  bool operator==(const StreamSettings&) const = default;
};

StreamSettings ReadStreamSettings(const SettingsStore& store);
// The "Stream Format" text for a format, and back ("OPUS" in any case; anything else MP3).
QString StreamFormatText(StreamSettings::Format format);
StreamSettings::Format StreamFormatFromText(const QString& text);
