#include "platform/report/TppReport.h"

#include "platform/Exceptions.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppViewer.h"

QSize TppPrinterSetup::PageSize() const
{
    return Orientation == TppOrientation::poPortrait ? QSize(PaperWidth, PaperHeight) : QSize(PaperHeight, PaperWidth);
}

TppReport::TppReport(QObject *owner) : QObject(owner) {}

TppReport::~TppReport() = default;

int TppReport::ColumnLeft(int column) const
{
    const int width = ColumnWidth > 0 ? ColumnWidth : PrinterSetup.PrintableWidth() / qMax(1, Columns);
    return PrinterSetup.MarginLeft + column * width;
}

TppGroup *TppReport::AddGroup(const QString &breakName)
{
    m_groups.push_back(std::make_unique<TppGroup>(breakName));
    return m_groups.back().get();
}

std::shared_ptr<PageGenerator> TppReport::Generate() { return std::make_shared<PageGenerator>(*this); }

void TppReport::PrintToPrinter() { ReportDevices::PrintToPrinter(*this, ShowPrintDialog); }

void TppReport::Print()
{
    PrintErrors.clear();
    if (DeviceType == QLatin1String("Screen")) {
        if (!m_viewer)
            throw Exception(QStringLiteral("%1: no viewer to show the report on").arg(objectName()));
        m_viewer->Generate();
    } else if (DeviceType == QLatin1String("Printer")) {
        PrintToPrinter();
    } else if (DeviceType == QLatin1String("PDFFile")) {
        ReportDevices::WritePdf(*this, TextFileName);
    } else if (DeviceType == QLatin1String("ArchiveFile")) {
        ReportArchive::Write(*this, TextFileName);
    } else if (DeviceType == QLatin1String("PNGFile")) {
        ReportDevices::WritePng(*this, TextFileName, ImageResolution);
    } else {
        throw Exception(QStringLiteral("Unknown report device: %1").arg(DeviceType));
    }
    if (DeviceType != QLatin1String("Screen"))
        RaisePrintErrors();
}

void TppReport::RaisePrintErrors() const
{
    if (!PrintErrors.isEmpty())
        throw Exception(PrintErrors.join(QLatin1Char('\n')));
}
