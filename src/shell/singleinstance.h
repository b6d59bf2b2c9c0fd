#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace vardelo {

// The open request between two processes of the same user, the local-socket form of a
// WM_COPYDATA message: uint32 dwData (0), uint32 cbData (path bytes + 1), the path and a NUL byte,
// integers little-endian. The receiver answers with uint32 1 after it has tried to open the file.
inline constexpr quint32 kMaxOpenRequestBytes = 64 * 1024;

// What tells one screen of a user from another: the Qt platform in use and its environment.
struct TDisplaySession {
  QString PlatformName;  // QGuiApplication::platformName()
  QString Display;       // DISPLAY
  QString WaylandDisplay;
  QString SessionId;  // XDG_SESSION_ID
};
TDisplaySession CurrentDisplaySession();

// "TMainVardeloForm-" plus the user id and the display (X11: DISPLAY, Wayland: WAYLAND_DISPLAY,
// either falling back to XDG_SESSION_ID; any other platform, offscreen included, its own name), so
// each user has an instance per screen and a start on another display opens there.
QString SingleInstanceServerName(quint64 userId, const TDisplaySession& session);
QString SingleInstanceServerName();

// The frame for `path` (absolute, in the file system's 8-bit encoding); an empty path asks the
// running instance only to come to the front.
QByteArray EncodeOpenRequest(const QString& path);

enum class TRequestStatus { Incomplete, Complete, Malformed };
struct TParsedRequest {
  TRequestStatus Status = TRequestStatus::Incomplete;
  QString Path;
  qsizetype FrameSize = 0;
};
// Reads the frame at the start of `buffer`. Malformed: dwData not 0, cbData 0 or over
// kMaxOpenRequestBytes, or no NUL byte within the cbData bytes. The path ends at the first NUL.
TParsedRequest ParseOpenRequest(const QByteArray& buffer);

enum class THandOver { NoInstance, Delivered, NoAnswer };
// Sends `path` to the instance listening on `serverName` and waits up to `timeoutMs` for its answer.
// NoInstance when nobody listens.
THandOver HandOverToRunningInstance(const QString& serverName, const QString& path, int timeoutMs);

// The running instance's end: accepts requests from processes of the same user only and calls
// OnOpenRequest with each well-formed request's path (empty: only come to the front). Malformed,
// oversized, foreign or incomplete requests are dropped.
class TSingleInstanceServer final : public QObject {
  Q_OBJECT

 public:
  explicit TSingleInstanceServer(QString name, QObject* parent = nullptr);
  ~TSingleInstanceServer() override;
  Q_DISABLE_COPY_MOVE(TSingleInstanceServer)

  // Starts listening; a socket file left by a crashed instance is removed first. False when the
  // name is taken by a live instance or the socket cannot be created.
  bool Listen();
  QString Name() const { return m_name; }

  std::function<void(const QString& path)> OnOpenRequest;
  // How long a started request may take to arrive completely.
  int RequestTimeoutMs = 5000;

 private:
  void AcceptConnections();
  void Serve(QLocalSocket* socket);

  QString m_name;
  QLocalServer* m_server = nullptr;
};

}  // namespace vardelo
