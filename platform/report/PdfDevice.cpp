#include "platform/report/PdfDevice.h"

#include "platform/Exceptions.h"
#include "platform/report/CairoBarFont.h"
#include "platform/report/CairoTextFonts.h"
#include "platform/report/Code39.h"
#include "platform/report/PageGeometry.h"
#include "platform/report/PageHandOff.h"
#include "platform/report/PageSource.h"
#include "platform/report/TextMetrics.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QHash>
#include <QIODevice>
#include <cairo-pdf.h>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// The messages below in the session's language: the catalogue's context PdfDevice.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(PdfDevice)
};
} // namespace

namespace PdfDevice {

namespace {
constexpr double PointsPerMicron = 72.0 / 25400.0;

cairo_status_t writeToDevice(void *closure, const unsigned char *data, unsigned int length)
{
    auto *out = static_cast<QIODevice *>(closure);
    return out->write(reinterpret_cast<const char *>(data), length) == qint64(length) ? CAIRO_STATUS_SUCCESS
                                                                                      : CAIRO_STATUS_WRITE_ERROR;
}

void check(cairo_status_t status, const QIODevice &out)
{
    if (status == CAIRO_STATUS_WRITE_ERROR) {
        // the file named, with the system's reason (a full disk)
        if (const auto *file = dynamic_cast<const QFileDevice *>(&out))
            throw Exception(Words::tr("Cannot write %1: %2").arg(file->fileName(), out.errorString()));
        throw Exception(Words::tr("The PDF could not be written: %1").arg(out.errorString()));
    }
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception(
            Words::tr("The PDF could not be drawn: %1").arg(QString::fromUtf8(cairo_status_to_string(status))));
}

void setColor(cairo_t *cr, QRgb color)
{
    cairo_set_source_rgba(cr, qRed(color) / 255.0, qGreen(color) / 255.0, qBlue(color) / 255.0, qAlpha(color) / 255.0);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Pictures as cairo surfaces, one per distinct image of the file: a PDF surface writes a surface it
// has seen once and refers to it afterwards.
class Pictures {
public:
    cairo_surface_t *At(const QImage &image)
    {
        Surface &s = m_surfaces[image.cacheKey()];
        if (!s)
            s = make(image);
        return s.get();
    }

private:
    static Surface make(const QImage &image)
    {
        const bool alpha = image.hasAlphaChannel();
        const QImage argb = image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        Surface s(
            cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, argb.width(), argb.height()));
        cairo_surface_flush(s.get());
        unsigned char *data = cairo_image_surface_get_data(s.get());
        const int stride = cairo_image_surface_get_stride(s.get());
        for (int y = 0; y < argb.height(); ++y)
            std::memcpy(data + qsizetype(y) * stride, argb.constScanLine(y), size_t(argb.width()) * 4);
        cairo_surface_mark_dirty(s.get());
        return s;
    }
    std::unordered_map<qint64, Surface> m_surfaces;
};

class PageWriter {
public:
    PageWriter(cairo_t *cr, const FontTable &fonts) : m_cr(cr), m_text(fonts) {}

    // The page's items where PageGeometry::PlacePage put them.
    void Draw(const Page &page, const std::vector<PageGeometry::ItemPlacement> &placed)
    {
        m_pagePictures.clear();
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            const PageItem &item = page.items[i];
            const PageGeometry::ItemPlacement &at = placed[size_t(i)];
            switch (item.kind) {
            case PageItem::Kind::Fill:
                setColor(m_cr, item.color);
                cairo_rectangle(m_cr, item.box.x(), item.box.y(), item.box.width(), item.box.height());
                cairo_fill(m_cr);
                break;
            case PageItem::Kind::Text:
                text(item, at.text);
                break;
            case PageItem::Kind::Image:
                image(item, page.images.at(item.value));
                break;
            case PageItem::Kind::BarCode:
                barCode(item, at);
                break;
            }
        }
    }

private:
    void text(const PageItem &item, const PageGeometry::TextPlacement &at)
    {
        if (at.clip) {
            cairo_save(m_cr);
            cairo_rectangle(m_cr, item.box.x(), item.box.y(), item.box.width(), item.box.height());
            cairo_clip(m_cr);
        }
        setColor(m_cr, item.color);
        m_text.Show(m_cr, item.font, item.text, at.x, at.baseline);
        if (at.clip)
            cairo_restore(m_cr);
    }

    void image(const PageItem &item, const QImage &picture)
    {
        if (picture.isNull() || item.box.isEmpty())
            return;
        // cairo names a picture in the page's resources each time it is painted, and a second name
        // for the same picture is a duplicate key: a picture placed again on the page is painted
        // inside a group of its own, whose resources name it once (its pixels are still written once)
        const bool again = !m_pagePictures.insert(picture.cacheKey()).second;
        if (again)
            cairo_push_group(m_cr);
        cairo_save(m_cr);
        cairo_translate(m_cr, item.box.x(), item.box.y());
        cairo_scale(m_cr, double(item.box.width()) / picture.width(), double(item.box.height()) / picture.height());
        cairo_set_source_surface(m_cr, m_pictures.At(picture), 0, 0);
        // pixels scaled as the screen scales them, not smoothed into each other
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(m_cr, 0, 0, picture.width(), picture.height());
        cairo_fill(m_cr);
        cairo_restore(m_cr);
        if (again) {
            cairo_pop_group_to_source(m_cr);
            cairo_paint(m_cr);
        }
    }

    void barCode(const PageItem &item, const PageGeometry::ItemPlacement &at)
    {
        const int narrow = item.value;
        const int ratio = item.align;
        if (at.code.barHeight > 0) {
            const QString full = QLatin1Char('*') + item.text + QLatin1Char('*');
            m_glyphs.clear();
            const double advance = double(Code39::CharacterAdvance(ratio)) * narrow;
            const double baseline = item.box.top() + at.code.barHeight;
            for (qsizetype i = 0; i < full.size(); ++i)
                m_glyphs.push_back(
                    {unsigned(Code39::SymbolIndex(full.at(i))), item.box.left() + i * advance, baseline});
            cairo_font_face_t *face = CairoBarFont::Face(ratio);
            cairo_set_font_face(m_cr, face);
            cairo_font_face_destroy(face); // the context holds its own reference
            cairo_matrix_t size;
            cairo_matrix_init_scale(&size, narrow, at.code.barHeight);
            cairo_set_font_matrix(m_cr, &size);
            setColor(m_cr, item.color);
            // bars are no text: one cluster of no characters over all the glyphs makes the file say
            // so (an empty ActualText), where plain glyphs would copy as a replacement character each;
            // the human-readable line under them is the code's text
            const cairo_text_cluster_t cluster{0, int(m_glyphs.size())};
            cairo_show_text_glyphs(m_cr, "", 0, m_glyphs.data(), int(m_glyphs.size()), &cluster, 1,
                                   cairo_text_cluster_flags_t(0));
        }
        if (at.code.hasText)
            text(at.code.text, at.text);
    }

    cairo_t *m_cr;
    CairoTextFonts m_text;
    Pictures m_pictures;
    std::unordered_set<qint64> m_pagePictures; // painted on the page being drawn, by cache key
    std::vector<cairo_glyph_t> m_glyphs;
};

// The bookmarks of the pages written (from..last): each entry goes under the latest entry of a lower
// level, or at the top when the range left that out; pages count from the file's first page.
void addOutline(cairo_surface_t *surface, const ReportOutline &outline, int from, int last)
{
    struct Parent {
        int level;
        int id;
    };
    std::vector<Parent> parents;
    for (const OutlineEntry &entry : outline) {
        if (entry.page < from || entry.page > last)
            continue;
        while (!parents.empty() && parents.back().level >= entry.level)
            parents.pop_back();
        const QByteArray link = QStringLiteral("page=%1").arg(entry.page - from + 1).toUtf8();
        const int id = cairo_pdf_surface_add_outline(
            surface, parents.empty() ? CAIRO_PDF_OUTLINE_ROOT : parents.back().id, entry.title.toUtf8().constData(),
            link.constData(), cairo_pdf_outline_flags_t(0));
        parents.push_back({entry.level, id});
    }
}
} // namespace

void Write(PageSource &run, QIODevice &out, const Options &options, int from, int to)
{
    const QSize size = run.PageSize();
    int last = 0; // the last page written
    Surface surface(cairo_pdf_surface_create_for_stream(writeToDevice, &out, size.width() * PointsPerMicron,
                                                        size.height() * PointsPerMicron));
    check(cairo_surface_status(surface.get()), out);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, options.title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, options.creator.toUtf8().constData());
    {
        std::unique_ptr<cairo_t, void (*)(cairo_t *)> cr(cairo_create(surface.get()), cairo_destroy);
        // user space in µm, as the display lists are
        cairo_scale(cr.get(), PointsPerMicron, PointsPerMicron);
        // Pages are laid out and placed on this thread (a run's events and queries, and the text
        // measures' caches, belong to it) and drawn on a second one, a few pages behind: laying out
        // the next page and writing the last overlap.
        PageHandOff pages;
        cairo_status_t drawn = CAIRO_STATUS_SUCCESS;
        std::exception_ptr failure;
        std::thread drawer([&] {
            try {
                FontTable fonts;
                PageWriter writer(cr.get(), fonts);
                PageHandOff::Item item;
                while (drawn == CAIRO_STATUS_SUCCESS && pages.Pop(item)) {
                    fonts = item.fonts;
                    writer.Draw(*item.page, item.placed);
                    cairo_show_page(cr.get());
                    drawn = cairo_status(cr.get());
                }
            } catch (...) {
                failure = std::current_exception();
            }
            if (drawn != CAIRO_STATUS_SUCCESS || failure)
                pages.Stop();
        });
        try {
            for (int n = qMax(1, from); (to <= 0 || n <= to) && run.HasPage(n); ++n) {
                std::shared_ptr<const Page> page = run.PageAt(n);
                if (!pages.Push({page, run.Fonts(), PageGeometry::PlacePage(*page, run.Fonts())}))
                    break;
                last = n;
            }
        } catch (...) {
            pages.Close();
            drawer.join();
            throw;
        }
        pages.Close();
        drawer.join();
        if (failure)
            std::rethrow_exception(failure);
        check(drawn, out);
    }
    addOutline(surface.get(), options.outline.isEmpty() ? run.KnownOutline() : options.outline, qMax(1, from), last);
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()), out);
}

} // namespace PdfDevice
