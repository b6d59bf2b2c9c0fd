#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>

#include "shell/singleinstance.h"

using namespace vardelo;

namespace {

QByteArray Frame(quint32 dwData, quint32 cbData, const QByteArray& bytes) {
  QByteArray frame(8, '\0');
  qToLittleEndian(dwData, frame.data());
  qToLittleEndian(cbData, frame.data() + 4);
  return frame + bytes;
}

}  // namespace

Q_DECLARE_METATYPE(TRequestStatus)

class TestSingleInstance : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;

  QString Log() const {
    QFile file(m_dir.filePath(QStringLiteral("events.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  void StartVardelo(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VARDELO_HOME"), m_dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("VARDELO_TEST_LOG"), m_dir.filePath(QStringLiteral("events.log")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The socket lives in the temporary folder: a folder of the test's own keeps the instances of
    // the test apart from a program the user runs.
    environment.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARDELO_BINARY), arguments);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("tmp"))));
    QVERIFY(QFile::copy(QStringLiteral(VARDELO_DATA_DIR "/Config.ini"),
                        m_dir.filePath(QStringLiteral("home/Config.ini"))));
  }

  // Two starts share an instance only on the same screen of the same user.
  void serverName_data() {
    QTest::addColumn<quint64>("user");
    QTest::addColumn<QStringList>("session");  // platform, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_ID
    QTest::addColumn<QString>("name");
    QTest::newRow("X11 display") << quint64(1000) << QStringList{"xcb", ":0", "", "3"}
                                 << "TMainVardeloForm-1000-x11-%3A0";
    QTest::newRow("another X11 display")
        << quint64(1000) << QStringList{"xcb", ":1", "", "3"} << "TMainVardeloForm-1000-x11-%3A1";
    QTest::newRow("another user") << quint64(1001) << QStringList{"xcb", ":0", "", "3"}
                                  << "TMainVardeloForm-1001-x11-%3A0";
    QTest::newRow("Wayland") << quint64(1000) << QStringList{"wayland", ":0", "wayland-0", "3"}
                             << "TMainVardeloForm-1000-wayland-wayland-0";
    QTest::newRow("offscreen is apart from the desktop")
        << quint64(1000) << QStringList{"offscreen", ":0", "", "3"} << "TMainVardeloForm-1000-offscreen";
    QTest::newRow("no display: the session")
        << quint64(1000) << QStringList{"xcb", "", "", "7"} << "TMainVardeloForm-1000-x11-session-7";
    QTest::newRow("a path never leaves the socket folder")
        << quint64(1000) << QStringList{"wayland-egl", "", "/run/user/1000/w-1", ""}
        << "TMainVardeloForm-1000-wayland-%2Frun%2Fuser%2F1000%2Fw-1";
    QTest::newRow("a long display is hashed")
        << quint64(1000) << QStringList{"xcb", QString(200, 'x'), "", ""}
        << "TMainVardeloForm-1000-[0-9a-f]{40}";
  }
  void serverName() {
    QFETCH(quint64, user);
    QFETCH(QStringList, session);
    QFETCH(QString, name);
    const QString actual =
        SingleInstanceServerName(user, TDisplaySession{session[0], session[1], session[2], session[3]});
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(name)).match(actual).hasMatch(),
             qPrintable(actual));
  }

  void parse_data() {
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<TRequestStatus>("status");
    QTest::addColumn<QString>("path");
    QTest::newRow("well formed") << Frame(0, 8, "/a/b.gb\0"_qba) << TRequestStatus::Complete << "/a/b.gb";
    QTest::newRow("come to front only") << Frame(0, 1, "\0"_qba) << TRequestStatus::Complete << "";
    QTest::newRow("text ends at the first NUL")
        << Frame(0, 6, "/x\0yz\0"_qba) << TRequestStatus::Complete << "/x";
    QTest::newRow("header cut short") << QByteArray("\0\0\0\0\x08"_qba) << TRequestStatus::Incomplete << "";
    QTest::newRow("data cut short") << Frame(0, 8, "/a/"_qba) << TRequestStatus::Incomplete << "";
    QTest::newRow("dwData not 0") << Frame(1, 8, "/a/b.gb\0"_qba) << TRequestStatus::Malformed << "";
    QTest::newRow("dwData not 0, seen early")
        << QByteArray("\x07\0\0\0"_qba) << TRequestStatus::Malformed << "";
    QTest::newRow("cbData 0") << Frame(0, 0, {}) << TRequestStatus::Malformed << "";
    QTest::newRow("cbData over 64 KiB") << Frame(0, 64 * 1024 + 1, {}) << TRequestStatus::Malformed << "";
    QTest::newRow("cbData huge") << Frame(0, 0xFFFFFFFFu, {}) << TRequestStatus::Malformed << "";
    QTest::newRow("no NUL within cbData") << Frame(0, 4, "/abc\0"_qba) << TRequestStatus::Malformed << "";
  }
  void parse() {
    QFETCH(QByteArray, buffer);
    QFETCH(TRequestStatus, status);
    QFETCH(QString, path);
    const TParsedRequest request = ParseOpenRequest(buffer);
    QCOMPARE(request.Status, status);
    QCOMPARE(request.Path, path);
  }

  void encodeRoundTrip() {
    const QString path = QStringLiteral("/tmp/Primer \u00e9t\u00e9/AF074388.fst");
    const TParsedRequest request = ParseOpenRequest(EncodeOpenRequest(path));
    QCOMPARE(request.Status, TRequestStatus::Complete);
    QCOMPARE(request.Path, path);
  }

  // A bad request must neither reach the main window nor stop the server from serving the next one.
  void badRequestsAreDropped_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("closeEarly");
    QTest::newRow("dwData not 0") << Frame(3, 2, "a\0"_qba) << false;
    QTest::newRow("oversized") << Frame(0, 1 << 20, QByteArray(1000, 'x')) << false;
    QTest::newRow("missing NUL") << Frame(0, 3, "abc"_qba) << false;
    QTest::newRow("truncated frame, sender gone") << Frame(0, 100, "/abc"_qba) << true;
    QTest::newRow("truncated frame, sender waits") << Frame(0, 100, "/abc"_qba) << false;
  }
  void badRequestsAreDropped() {
    QFETCH(QByteArray, request);
    QFETCH(bool, closeEarly);
    const QString name = QStringLiteral("vardelo-test-%1").arg(QCoreApplication::applicationPid());
    TSingleInstanceServer server(name);
    server.RequestTimeoutMs = 300;
    QStringList opened;
    server.OnOpenRequest = [&opened](const QString& path) { opened << path; };
    QVERIFY(server.Listen());

    QLocalSocket bad;
    bad.connectToServer(name);
    QVERIFY(bad.waitForConnected(1000));
    bad.write(request);
    bad.flush();
    if (closeEarly) bad.disconnectFromServer();
    QTRY_COMPARE_WITH_TIMEOUT(bad.state(), QLocalSocket::UnconnectedState, 3000);
    QVERIFY(opened.isEmpty());
    QCOMPARE(bad.readAll(), QByteArray());

    QLocalSocket good;
    good.connectToServer(name);
    QVERIFY(good.waitForConnected(1000));
    good.write(EncodeOpenRequest(QStringLiteral("/data/x.fst")));
    QTRY_COMPARE(opened, QStringList{QStringLiteral("/data/x.fst")});
    QTRY_VERIFY(good.bytesAvailable() >= 4);
  }

  void staleSocketDoesNotBlock() {
    const QString name = QStringLiteral("vardelo-stale-%1").arg(QCoreApplication::applicationPid());
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    TSingleInstanceServer server(name);
    QVERIFY(server.Listen());
    // A live instance keeps its name.
    TSingleInstanceServer second(name);
    QVERIFY(!second.Listen());
    QStringList opened;
    server.OnOpenRequest = [&opened](const QString& path) { opened << path; };
    QLocalSocket client;
    client.connectToServer(name);
    QVERIFY(client.waitForConnected(1000));
    client.write(EncodeOpenRequest(QStringLiteral("/x.gb")));
    QTRY_COMPARE(opened, QStringList{QStringLiteral("/x.gb")});
  }

  // The second process hands its file to the first and ends without a window of its own; after the
  // first dies, its socket file must not stop the next start.
  void handOverBetweenProcesses() {
    QFile::remove(m_dir.filePath(QStringLiteral("events.log")));
    const QString file = m_dir.filePath(QStringLiteral("home/handed.fst"));
    QFile sequence(file);
    QVERIFY(sequence.open(QIODevice::WriteOnly));
    sequence.write(">handed\r\nACGTACGTACGTACGTACGTACGTACGT\r\n");
    sequence.close();

    QProcess first;
    StartVardelo(first, {});
    QVERIFY(first.waitForStarted());
    const QString firstPid = QString::number(first.processId());
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains(firstPid + QStringLiteral(" started")), 15000);

    QProcess second;
    second.setWorkingDirectory(m_dir.path());
    StartVardelo(second, {QStringLiteral("home/../home/handed.fst")});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const QString secondPid = QString::number(second.processId());
    QVERIFY2(Log().contains(firstPid + QStringLiteral(" opened ") + QDir::cleanPath(file)),
             qPrintable(Log()));
    QVERIFY2(!Log().contains(QStringLiteral("\n") + secondPid + QLatin1Char(' ')), qPrintable(Log()));

    // Without an argument the second process only asks the first to come to the front.
    const qsizetype lines = Log().count(QLatin1Char('\n'));
    QProcess third;
    StartVardelo(third, {QStringLiteral("/no/such/file.fst")});
    QVERIFY(third.waitForFinished(20000));
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(Log().count(QLatin1Char('\n')), lines);

    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(5000));
    QProcess next;
    StartVardelo(next, {});
    QVERIFY(next.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains(QString::number(next.processId()) + QStringLiteral(" started")),
                             15000);
    next.kill();
    QVERIFY(next.waitForFinished(5000));
  }
};

QTEST_MAIN(TestSingleInstance)
#include "singleinstance_test.moc"
