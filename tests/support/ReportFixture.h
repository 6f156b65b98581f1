#pragma once
// Report-test fixtures: rows in an in-memory database behind a query, and the independent tools that
// read what a report wrote (pdftotext for positions, pdftoppm to rasterize, zbarimg to scan).
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"

#include <QRectF>
#include <QSqlDatabase>
#include <QStringList>
#include <memory>

class MemoryData {
public:
    // Runs the set-up statements on a fresh in-memory database.
    explicit MemoryData(const QStringList &setup);
    ~MemoryData();
    MemoryData(const MemoryData &) = delete;
    MemoryData &operator=(const MemoryData &) = delete;
    // An open query on it (owned by the fixture) and a data source over it.
    TQuery *Query(const QString &select);
    TDataSource *Source() { return &m_source; }

private:
    QString m_connection;
    QSqlDatabase m_db;
    TDatabase m_database;
    TDataSource m_source;
    std::vector<std::unique_ptr<TQuery>> m_queries;
};

// The bar-code sheet: A4, 6.35 mm margins, a page header with a title, three columns of 65.766 mm
// whose detail (23.813 mm) holds DESCRICAO and a Code 39 box of 30.226 x 15.610 mm for COD_BARRA, and a
// page footer with the page number.
namespace CodeSheet {
constexpr int HeaderHeight = 19315;
constexpr int DetailHeight = 23813;
constexpr int ColumnWidth = 65766;
constexpr int CodeLeft = 2117, CodeTop = 6085, CodeWidth = 30226, CodeHeight = 15610;
void Build(TppReport &report, TppBDEPipeline &pipeline);
// Select of n rows (DESCRICAO, COD_BARRA) with codes "xF5" followed by 1..n.
QString Rows(int n);

// The sheet over n such rows, ready to print: its query (Rows), pipeline and report.
struct Sheet {
    explicit Sheet(int rows);
    // The sheet over the rows a query gives (DESCRICAO, COD_BARRA).
    explicit Sheet(const QString &rowsSql);
    MemoryData data;
    TQuery *query;
    TppBDEPipeline pipeline;
    TppReport report;
};
} // namespace CodeSheet

namespace PdfTools {

struct Word {
    int page;   // 1-based
    QRectF box; // millimetres from the page's top-left corner
    QString text;
};

// What a program prints on its standard output (throws when it does not finish).
QString Output(const QString &program, const QStringList &args);
QList<Word> Words(const QString &pdf);
int PageCount(const QString &pdf);
// "depth title -> page" for each bookmark of a PDF, depth first, as qpdf reads them.
QStringList Bookmarks(const QString &pdf);
// PNG files of the pages at a resolution.
QStringList Rasterize(const QString &pdf, int dpi, const QString &prefix);
// Code 39 symbols zbar reads in an image, as text.
QStringList ScanCode39(const QString &image);

} // namespace PdfTools
