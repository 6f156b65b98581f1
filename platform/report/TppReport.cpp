/*
 * Works out page and column geometry, owns the report's groups and starts its runs. Print looks up
 * DeviceType in a table shared by all reports, which InstallOutput fills, so an output must be
 * installed before a report prints to it.
 */
#include "platform/report/TppReport.h"

#include "platform/Exceptions.h"
#include "platform/report/PageGenerator.h"

#include <QCoreApplication>
#include <QHash>

namespace {
// The messages below in the session's language: the catalogue's context TppReport.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(TppReport)
};
} // namespace

QSize TppPrinterSetup::PageSize() const
{
    return Orientation == TppOrientation::poPortrait ? QSize(PaperWidth, PaperHeight) : QSize(PaperHeight, PaperWidth);
}

TppReport::TppReport(QObject *owner) : QObject(owner) {}

TppReport::~TppReport() = default;

int TppReport::ColumnLeft(int column) const
{
    // Two columns on portrait A4 with the default margins get (210000 - 12700) / 2 = 98650 each,
    // so column 1 starts at 105000.
    const int width = ColumnWidth > 0 ? ColumnWidth : PrinterSetup.PrintableWidth() / qMax(1, Columns);
    return PrinterSetup.MarginLeft + column * width;
}

TppGroup *TppReport::AddGroup(const QString &breakName)
{
    m_groups.push_back(std::make_unique<TppGroup>(breakName));
    return m_groups.back().get();
}

std::shared_ptr<PageGenerator> TppReport::Generate() { return std::make_shared<PageGenerator>(*this); }

namespace {
QHash<QString, TppOutput> &outputs()
{
    // Built on first use, because outputs may install themselves from other files' static objects
    // before this file's own statics would exist.
    static QHash<QString, TppOutput> installed;
    return installed;
}
} // namespace

TppOutput TppReport::InstallOutput(const QString &device, TppOutput output)
{
    TppOutput replaced = outputs().take(device);
    if (output)
        outputs().insert(device, std::move(output));
    return replaced;
}

void TppReport::Print()
{
    const auto output = outputs().constFind(DeviceType);
    if (output == outputs().constEnd())
        throw Exception(Words::tr("Unknown report device: %1").arg(DeviceType));
    // a copy: an output may install another under its own name while it prints
    const TppOutput print = *output;
    print(*this);
}
