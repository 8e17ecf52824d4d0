// One small HTTP/1.0 GET with a time limit, for the stream's requests beside the source
// connection (the title, the server's status). Blocks the calling thread for at most the
// limit, DNS aside: call it from a thread of the stream's, never the window's.
#pragma once

#include <QByteArray>
#include <QString>

struct HttpAnswer {
  int status = -1;  // the HTTP status, -1 when no answer came
  QByteArray body;
};

// target: the path and query, encoded already. With a user, Basic authentication.
HttpAnswer HttpGet(const QString& host, int port, const QByteArray& target, const QString& user,
                   const QString& password, int limitMs);
