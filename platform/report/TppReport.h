#pragma once
// A banded report: page setup, the page, column, group and detail bands, the data pipeline, and
// the output device that Print sends the pages to, by name. The report knows no device: every
// output installs itself under its name when its code is loaded (TppInstalledOutput), the engine's
// files ("PDFFile", "PNGFile", "ArchiveFile") as the widget clients ("Screen", the viewer;
// "Printer"), so the engine never includes its clients and a new output touches nothing here.
#include "platform/report/TppBand.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

class PageGenerator;
class TppBDEPipeline;
class TppReport;

// An output device: prints the report's pages, returning when the output is complete.
using TppOutput = std::function<void(TppReport &report)>;

enum class TppOrientation { poPortrait, poLandscape };

struct TppPrinterSetup {
    QString PaperName = QStringLiteral("A4");
    int PaperWidth = 210000; // µm, as in portrait
    int PaperHeight = 297000;
    TppOrientation Orientation = TppOrientation::poPortrait;
    int MarginTop = 6350, MarginBottom = 6350, MarginLeft = 6350, MarginRight = 6350;
    QString PrinterName = QStringLiteral("Default");
    QString DocumentName = QStringLiteral("Report");

    QSize PageSize() const; // µm, oriented
    int PrintableWidth() const { return PageSize().width() - MarginLeft - MarginRight; }
};

class TppReport : public QObject {
    Q_OBJECT
public:
    explicit TppReport(QObject *owner = nullptr);
    ~TppReport() override;

    TppPrinterSetup PrinterSetup;
    TppBand HeaderBand{QStringLiteral("HeaderBand")};
    TppBand ColumnHeaderBand{QStringLiteral("ColumnHeaderBand")};
    TppBand DetailBand{QStringLiteral("DetailBand")};
    TppBand ColumnFooterBand{QStringLiteral("ColumnFooterBand")};
    TppBand FooterBand{QStringLiteral("FooterBand")};

    // Detail columns, filled left to right; each next column lies ColumnWidth further right
    // (0: the printable width shared out).
    int Columns = 1;
    int ColumnWidth = 0;
    int ColumnLeft(int column) const;

    TppGroup *AddGroup(const QString &breakName);
    int GroupCount() const { return int(m_groups.size()); }
    TppGroup &Group(int index) const { return *m_groups.at(size_t(index)); }

    TppBDEPipeline *DataPipeline = nullptr;

    QString DeviceType = QStringLiteral("Screen");
    bool ShowPrintDialog = true;
    QString TextFileName;      // output of "PDFFile", "ArchiveFile" and "PNGFile" (pages NAME-1.png, NAME-2.png, ...)
    int ImageResolution = 150; // dpi of "PNGFile"

    // Runs once when the report starts to generate its pages.
    std::function<void()> BeforePrint;

    // Generates the pages to the current device; returns when the output is complete. On "Printer"
    // the print dialog comes first (when ShowPrintDialog) and cancelling it prints nothing. What the
    // run could not print (PageGenerator::Errors) is raised once the file or printer output is complete.
    void Print();

    // A fresh run of the report: pages are laid out as they are asked for.
    std::shared_ptr<PageGenerator> Generate();

    // Makes a device name known to every report; returns the output it replaces (empty when none).
    // An empty output makes the name unknown again.
    static TppOutput InstallOutput(const QString &device, TppOutput output);

private:
    std::vector<std::unique_ptr<TppGroup>> m_groups;
};

// Installs an output when the code that defines it is loaded:
//   const TppInstalledOutput pdf(QStringLiteral("PDFFile"), [](TppReport &report) { ... });
struct TppInstalledOutput {
    TppInstalledOutput(const QString &device, TppOutput output) { TppReport::InstallOutput(device, std::move(output)); }
};
