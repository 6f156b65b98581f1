#pragma once
// A banded report: page setup, the page, column, group and detail bands, the data pipeline, and
// the output device that Print sends the pages to ("Screen", "Printer", "PDFFile", "PNGFile" or
// "ArchiveFile", a report archive).
#include "platform/report/TppBand.h"

#include <QObject>
#include "platform/report/TppViewer.h"

#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

class PageGenerator;
class TppBDEPipeline;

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
    QString TextFileName;       // output of "PDFFile", "ArchiveFile" and "PNGFile" (pages NAME-1.png, NAME-2.png, ...)
    int ImageResolution = 150;  // dpi of "PNGFile"

    // What the last run could not print (a code Code 39 cannot carry), one message each; the rest of
    // the report prints. Print raises them together once a file or printer output is complete.
    QStringList PrintErrors;
    // Raises the collected messages, if any.
    void RaisePrintErrors() const;

    // Runs once when the report starts to generate its pages.
    std::function<void()> BeforePrint;

    // Generates the pages to the current device; returns when the output is complete. On "Printer"
    // the print dialog comes first (when ShowPrintDialog) and cancelling it prints nothing.
    void Print();
    void PrintToPrinter();

    // A fresh run of the report: pages are laid out as they are asked for.
    std::shared_ptr<PageGenerator> Generate();

    // The viewer a "Screen" print goes to (set by the viewer).
    void AttachViewer(TppViewer *viewer) { m_viewer = viewer; }
    TppViewer *Viewer() const { return m_viewer; }

private:
    std::vector<std::unique_ptr<TppGroup>> m_groups;
    QPointer<TppViewer> m_viewer;
};
