/*
 * Builds skin file paths from a directory that a replaceable callback supplies, or the default
 * theme beside the program.
 */
#include "SkinPaths.h"

#include <QCoreApplication>

namespace kova {
namespace {

std::function<QString()>& provider()
{
    // Constructed on first use, so it exists whenever a provider is installed.
    static std::function<QString()> p;
    return p;
}

} // namespace

void setSkinDirProvider(std::function<QString()> p)
{
    provider() = std::move(p);
}

QString skinDirectory()
{
    if (provider())
        return provider()();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/skin/default");
}

QString skinFile(const QString& relative)
{
    return skinDirectory() + relative;
}

} // namespace kova
