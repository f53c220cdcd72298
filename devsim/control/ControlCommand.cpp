/*
 * Builds one JSON command from shell words, sends it through ControlClient and prints the answer.
 * The first argument becomes the command name, so the list must not be empty; the others become
 * fields. A bad argument or an unreadable file ends with 2 before anything is sent, while a
 * refused or unanswered command ends with 1.
 */
#include "ControlCommand.h"

#include "DevsimControl.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

namespace devsim {

int runControlCommand(const QString& host, quint16 port, const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QJsonObject command{{"cmd", arguments.first()}};
    for (const QString& arg : arguments.mid(1)) {
        const int eq = arg.indexOf(QLatin1Char('='));
        // Only the first '=' splits, so a value may hold more of them; position 0 would mean an
        // empty name.
        if (eq <= 0) {
            err << "kova-devsim: expected name=value, not \"" << arg << "\"\n";
            return 2;
        }
        const QString name = arg.left(eq);
        const QString value = arg.mid(eq + 1);
        bool isNumber = false;
        // A number past the int range, such as 3000000000, fails here and goes as text.
        const int number = value.toInt(&isNumber);
        if (value.startsWith(QLatin1Char('@'))) {
            QFile f(value.mid(1));
            if (!f.open(QIODevice::ReadOnly)) {
                err << "kova-devsim: cannot read " << value.mid(1) << "\n";
                return 2;
            }
            command.insert(name, QString::fromLatin1(f.readAll().toBase64()));
        } else if (isNumber) {
            command.insert(name, number);
        } else if (value == QLatin1String("true") || value == QLatin1String("false")) {
            command.insert(name, value == QLatin1String("true")); // a flag such as noAnswer
        } else {
            command.insert(name, value);
        }
    }
    const QJsonObject answer = ControlClient(host, port).call(command);
    out << QJsonDocument(answer).toJson(QJsonDocument::Compact) << "\n";
    if (answer.contains(QStringLiteral("data"))) {
        const QByteArray data =
            QByteArray::fromBase64(answer.value(QStringLiteral("data")).toString().toLatin1());
        // Each row starts with its decimal offset, so the second row reads 16.
        for (int i = 0; i < data.size(); i += 16)
            out << QStringLiteral("%1  ").arg(i, 7, 10, QLatin1Char(' '))
                << data.mid(i, 16).toHex(' ') << "\n";
    }
    return answer.value(QStringLiteral("ok")).toBool() ? 0 : 1;
}

} // namespace devsim
