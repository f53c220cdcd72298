// A test's time zone: sets this process's TZ and, when the test ends, puts back
// the one it had (or none). `use` changes it in between.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class TimeZoneForTest
{
public:
    explicit TimeZoneForTest(const QByteArray& zone)
        : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        use(zone);
    }
    ~TimeZoneForTest()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

    static void use(const QByteArray& zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    const bool m_had;
    const QByteArray m_before;
};
