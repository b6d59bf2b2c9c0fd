#include "shell/singleinstance.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/types.h>
#endif
#include <unistd.h>

namespace vardelo {

namespace {

constexpr qsizetype kHeaderBytes = 8;
constexpr quint32 kAnswerDone = 1;
constexpr qsizetype kMaxDisplayKeyBytes = 40;

quint32 ReadUInt32(const QByteArray& buffer, qsizetype offset) {
  return qFromLittleEndian<quint32>(buffer.constData() + offset);
}

void AppendUInt32(QByteArray& buffer, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  buffer.append(bytes, 4);
}

// The socket's permissions already keep other users out; the peer check also covers a name
// that another user managed to create first.
bool PeerIsSameUser(QLocalSocket* socket) {
#ifdef Q_OS_LINUX
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
    return false;
  }
  return credentials.uid == getuid();
#else
  Q_UNUSED(socket);
  return true;
#endif
}

}  // namespace

TDisplaySession CurrentDisplaySession() {
  return {QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"),
          qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_ID")};
}

QString SingleInstanceServerName(quint64 userId, const TDisplaySession& session) {
  const auto screen = [&](const QString& kind, const QString& display) {
    return kind + QLatin1Char('-') +
           (display.isEmpty() ? QStringLiteral("session-") + session.SessionId : display);
  };
  QString key = session.PlatformName;
  if (session.PlatformName == QLatin1String("xcb"))
    key = screen(QStringLiteral("x11"), session.Display);
  else if (session.PlatformName.startsWith(QLatin1String("wayland")))
    key = screen(QStringLiteral("wayland"), session.WaylandDisplay);
  // The name becomes a socket file name: no '/', and short enough for a socket path.
  QByteArray encoded = QUrl::toPercentEncoding(key);
  if (encoded.size() > kMaxDisplayKeyBytes)
    encoded = QCryptographicHash::hash(encoded, QCryptographicHash::Sha1).toHex().left(kMaxDisplayKeyBytes);
  return QStringLiteral("TMainVardeloForm-%1-%2").arg(userId).arg(QString::fromLatin1(encoded));
}

QString SingleInstanceServerName() { return SingleInstanceServerName(getuid(), CurrentDisplaySession()); }

QByteArray EncodeOpenRequest(const QString& path) {
  QByteArray bytes = QFile::encodeName(path);
  bytes.append('\0');
  QByteArray frame;
  AppendUInt32(frame, 0);
  AppendUInt32(frame, quint32(bytes.size()));
  frame.append(bytes);
  return frame;
}

TParsedRequest ParseOpenRequest(const QByteArray& buffer) {
  TParsedRequest request;
  if (buffer.size() >= 4 && ReadUInt32(buffer, 0) != 0) {
    request.Status = TRequestStatus::Malformed;
    return request;
  }
  if (buffer.size() < kHeaderBytes) return request;
  const quint32 size = ReadUInt32(buffer, 4);
  if (size == 0 || size > kMaxOpenRequestBytes) {
    request.Status = TRequestStatus::Malformed;
    return request;
  }
  if (buffer.size() < kHeaderBytes + qsizetype(size)) return request;
  const QByteArray data = buffer.mid(kHeaderBytes, size);
  const qsizetype end = data.indexOf('\0');
  if (end < 0) {
    request.Status = TRequestStatus::Malformed;
    return request;
  }
  request.Status = TRequestStatus::Complete;
  request.Path = QFile::decodeName(data.left(end));
  request.FrameSize = kHeaderBytes + size;
  return request;
}

THandOver HandOverToRunningInstance(const QString& serverName, const QString& path, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(1000)) return THandOver::NoInstance;
  socket.write(EncodeOpenRequest(path));
  if (!socket.waitForBytesWritten(timeoutMs)) return THandOver::NoAnswer;
  QByteArray answer;
  while (answer.size() < 4) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs)) return THandOver::NoAnswer;
    answer.append(socket.readAll());
  }
  return ReadUInt32(answer, 0) == kAnswerDone ? THandOver::Delivered : THandOver::NoAnswer;
}

TSingleInstanceServer::TSingleInstanceServer(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_server(new QLocalServer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &TSingleInstanceServer::AcceptConnections);
}

TSingleInstanceServer::~TSingleInstanceServer() = default;

bool TSingleInstanceServer::Listen() {
  // With UserAccessOption the server is renamed into place over an existing file, so a live
  // instance must be found by asking it, not by a failing listen.
  {
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(500)) return false;
  }
  QLocalServer::removeServer(m_name);
  return m_server->listen(m_name);
}

void TSingleInstanceServer::AcceptConnections() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsSameUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket);
  }
}

void TSingleInstanceServer::Serve(QLocalSocket* socket) {
  auto buffer = QSharedPointer<QByteArray>::create();
  auto* timer = new QTimer(socket);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  timer->start(RequestTimeoutMs);
  auto read = [this, socket, buffer, timer] {
    if (!timer->isActive()) return;
    buffer->append(socket->readAll());
    const TParsedRequest request = ParseOpenRequest(*buffer);
    if (request.Status == TRequestStatus::Incomplete) return;
    timer->stop();
    if (request.Status == TRequestStatus::Malformed) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    // A modal message box opened by the request runs a nested event loop; the socket may go in it.
    QPointer<QLocalSocket> guard(socket);
    if (OnOpenRequest) OnOpenRequest(request.Path);
    if (!guard) return;
    QByteArray answer;
    AppendUInt32(answer, kAnswerDone);
    guard->write(answer);
    guard->flush();
    guard->disconnectFromServer();
  };
  connect(socket, &QLocalSocket::readyRead, this, read);
  if (socket->bytesAvailable() > 0) read();
}

}  // namespace vardelo
