#pragma once
// Message boxes and the system beep, reached through one seam so tests can answer them.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace Dialogs {

enum class Icon { None, Information, Warning, Error, Question };
enum Button { Ok = 1, Cancel = 2, Yes = 4, No = 8 };

struct Request {
    QWidget *parent;
    QString title;
    QString text;
    Icon icon;
    int buttons;                     // Button flags
    QHash<int, QString> buttonTexts; // captions replacing the standard ones, by Button
};

// Returns the Button chosen.
using Handler = std::function<int(const Request &)>;

int MessageBox(QWidget *parent, const QString &title, const QString &text, Icon icon, int buttons,
               const QHash<int, QString> &buttonTexts = {});
// Installs a handler (tests); an empty one restores the real message box.
void SetHandler(Handler handler);

void Beep();
int BeepCount(); // beeps since the process started, for tests

} // namespace Dialogs
