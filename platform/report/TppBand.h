#pragma once
// A band: a strip of the page with its elements and its before-print event. Heights are in
// thousandths of a millimetre; a band grows when one of its elements stretches.
#include "platform/report/TppComponents.h"

#include <functional>
#include <memory>
#include <vector>

class TppBand {
public:
    explicit TppBand(QString name = {}) : Name(std::move(name)) {}
    QString Name;
    int Height = 0;
    bool Visible = true;
    bool AlignToBottom = false; // column footer: printed just above the page footer
    // Runs every time the band is about to print (the page header once per page).
    std::function<void()> BeforePrint;

    template <class T> T *Add(const QString &name, int left, int top, int width, int height)
    {
        auto element = std::make_unique<T>();
        T *raw = element.get();
        raw->Name = name;
        raw->Left = left;
        raw->Top = top;
        raw->Width = width;
        raw->Height = height;
        m_elements.push_back(std::move(element));
        return raw;
    }
    const std::vector<std::unique_ptr<TppComponent>> &Elements() const { return m_elements; }

    // The height the band takes at the context's row; 0 when hidden.
    int PrintHeight(const PrintContext &ctx) const;
    void Print(PrintContext &ctx, int x, int y) const;

private:
    std::vector<std::unique_ptr<TppComponent>> m_elements;
};

// Breaks when the value of BreakName changes from one row to the next.
class TppGroup {
public:
    explicit TppGroup(QString breakName) : BreakName(std::move(breakName)) {}
    QString BreakName;
    bool NewPage = false; // every group but the first starts on a new page
    QString OutlineField; // names the group's node in the run's outline (empty: the break value)
    TppBand HeaderBand{QStringLiteral("GroupHeaderBand")};
    TppBand FooterBand{QStringLiteral("GroupFooterBand")};
};
