#include "screenreader.h"

#include <QAccessible>

#if defined(VARNEL_ACCESS_DBUS)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#endif
#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace ScreenReader {

namespace {

std::function<bool()> &Probe()
{
    static std::function<bool()> probe;
    return probe;
}

bool SystemSays()
{
#if defined(Q_OS_WIN)
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
#elif defined(VARNEL_ACCESS_DBUS)
    // A desktop may keep the bus on for other tools (IsEnabled); only a screen
    // reader sets ScreenReaderEnabled. The bus is not started for the question.
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.a11y.Bus");
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service))
        return false;
    QDBusMessage get
        = QDBusMessage::createMethodCall(service, QStringLiteral("/org/a11y/bus"),
                                         QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
#else
    return QAccessible::isActive();
#endif
}

} // namespace

bool Running()
{
    return Probe() ? Probe()() : SystemSays();
}

void SetProbe(std::function<bool()> probe)
{
    Probe() = std::move(probe);
}

} // namespace ScreenReader
