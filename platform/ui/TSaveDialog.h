#pragma once
// The standard save dialog: the user picks or types a file name, and a name given without an
// extension gets the default one. Reached through a seam tests can answer.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class TSaveDialog : public QObject {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject *owner = nullptr) : QObject(owner) {}

    QString DefaultExt; // without the dot
    QString FileName;   // shown when the dialog opens; the chosen file after a confirmed Execute

    // Runs the dialog; true when the user confirmed a name (FileName then holds it).
    bool Execute(QWidget *parent);

    // What the user answers: the name picked or typed, or nothing when cancelled.
    using Handler = std::function<std::optional<QString>(const TSaveDialog &dialog)>;
    // Installs a handler (tests); an empty one restores the real dialog.
    static void SetHandler(Handler handler);
};
