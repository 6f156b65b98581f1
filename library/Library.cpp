#include "library/Library.h"

#include "errors/U_Erro.h"
#include "forms/Glyphs.h"
#include "library/GlobalVars.h"
#include "library/U_Datamodule_Library.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/TextCatalogue.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TDatabase.h"
#include "platform/soap/SoapRuntime.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "services/ContractModules.h"
#include "json/BankSlipMaps.h"
#include "json/TraceabilityMaps.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace {
LibraryState g_state = LibraryState::Unloaded;
QApplication *g_ownApp = nullptr;
// The application object the library's forms live on, the host's or its own. A host may return
// from main, and so destroy it, before the library is unloaded: from then on nothing that needs it
// may run.
QPointer<QCoreApplication> g_app;
// Whether that application can carry widgets (a QCoreApplication cannot).
bool g_widgets = false;
// Our own texts in the session's language, from DBSync to LibExit.
TextCatalogue g_catalogue;

// A global form of the load step: created directly (so it never becomes the main form), owned by the
// application object, left hidden.
template <class T> T *createGlobal()
{
    T *form = new T;
    Application->Own(form);
    form->AfterConstruction();
    return form;
}

// Clears the variable before destroying what it held, so a second release finds nothing.
template <class T> void release(T *&instance)
{
    T *object = instance;
    instance = nullptr;
    delete object;
}

// The forms, the data module and the application object need a living application to be torn down
// (a form's grids resize their headers on the way out). Once the application is gone they are left
// to the end of the process, which is then under way.
void abandonQtObjects()
{
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    F_Erro = nullptr;
    F_RGabaritoClassificacaoFinal = nullptr;
    DataModule_Library = nullptr;
    Application = nullptr;
    g_ownApp = nullptr;
}

// The exports that show forms refuse a host whose application cannot carry them.
void requireWidgets(const char *exportName)
{
    if (g_app.isNull())
        throw Exception(QStringLiteral("%1: the host's application object is gone").arg(QLatin1String(exportName)));
    if (!g_widgets)
        throw Exception(
            QStringLiteral("%1: the host runs a %2, not a QApplication; the plug-in's forms need a QApplication")
                .arg(QLatin1String(exportName), QLatin1String(g_app->metaObject()->className())));
}
} // namespace

LibraryState Library_State() { return g_state; }

void Library_Load()
{
    if (g_state != LibraryState::Unloaded)
        return; // loaded once until unloaded, released or not
    // Module start-up before the main block, in link order: the SOAP runtime and the contract
    // registrations, then the JSON map sets.
    SoapRuntime::Initialize();
    ContractModules::Initialize();
    BuildBankSlipMaps();
    BuildTraceabilityMaps();
    // One QApplication a process: use the host's, or make one when the host has none.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "classificacao";
        static char *argv[] = {name, nullptr};
        g_ownApp = new QApplication(argc, argv);
    }
    g_app = QCoreApplication::instance();
    // Widgets on a QCoreApplication abort the process; such a host is refused at DBSync instead.
    g_widgets = qobject_cast<QApplication *>(g_app.data()) != nullptr;
    Application = new TApplication;
    if (g_widgets) {
        F_PesquisaGlobal = createGlobal<TF_PesquisaGlobal>();
        F_PesquisaGlobal2 = createGlobal<TF_PesquisaGlobal2>();
        F_PesquisaGlobal5 = createGlobal<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5Report = createGlobal<TF_PesquisaGlobal5Report>();
        F_Erro = createGlobal<TF_Erro>();
        DataModule_Library = new TDataModule_Library;
    }
    FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    g_state = LibraryState::Loaded;
}

void Library_DBSync(const QSqlDatabase *handle)
{
    if (g_state != LibraryState::Loaded && g_state != LibraryState::Bound)
        throw Exception(QStringLiteral("DBSync called while the library is not loaded (or after LibExit)"));
    requireWidgets("DBSync");
    TDatabase::CheckHandle(handle);
    Application->CreateHandle();
    Application->SetOnException([](QObject *sender, const std::exception &e) { F_Erro->Translate(sender, e); });
    TDatabase *db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->SetHandle(handle);
    const QString params = GetParametrosSessaoBDE();
    db->SetHandle(nullptr);
    db->SetParamsText(params);
    db->SetHandle(handle);
    bool ok = false;
    const int language = db->Params().Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(ok ? language : 1);
    g_catalogue.Install(ok ? language : 1);
    g_state = LibraryState::Bound;
}

void Library_ExGabarito(bool modal)
{
    if (g_state != LibraryState::Loaded && g_state != LibraryState::Bound)
        throw Exception(QStringLiteral(
            "Ex_F_RGabaritoClassificacaoFinal called while the library is not loaded (or after LibExit)"));
    requireWidgets("Ex_F_RGabaritoClassificacaoFinal");
    auto *form = Application->CreateForm<TF_RGabaritoClassificacaoFinal>();
    F_RGabaritoClassificacaoFinal = form;
    // a modal form belongs to the export, which destroys it whatever happens
    const std::unique_ptr<TF_RGabaritoClassificacaoFinal> owned(modal ? form : nullptr);
    const double server = GetDataHoraServidor();
    const double local = DateTime::ToDays(Clock::Now());
    if (!modal) {
        form->show();
        return;
    }
    // more than three hours apart (exactly three still passes)
    if (server - 0.125 > local || server + 0.125 < local) {
        Dialogs::MessageBox(nullptr, QStringLiteral("Warning"),
                            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                            Dialogs::Icon::Warning, Dialogs::Ok);
        return;
    }
    form->exec();
    Application->RethrowPending();
}

void Library_LibExit()
{
    if (g_state != LibraryState::Unloaded && g_app.isNull()) {
        abandonQtObjects();
        g_state = LibraryState::Released;
        return;
    }
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    if (F_Erro && Application)
        Application->SetOnException(nullptr); // the handler goes with its form
    release(F_Erro);
    release(DataModule_Library);
    g_catalogue.Remove();
    if (g_state == LibraryState::Loaded || g_state == LibraryState::Bound)
        g_state = LibraryState::Released;
}

void Library_Unload()
{
    if (g_state == LibraryState::Unloaded)
        return;
    if (g_app.isNull()) {
        abandonQtObjects();
    } else {
        Library_LibExit();
        F_PesquisaGlobal5Report = nullptr; // the application object destroys it
        release(Application);
        Glyphs::Release();
        if (g_ownApp)
            release(g_ownApp);
    }
    g_app = nullptr;
    FreeTraceabilityMaps();
    FreeBankSlipMaps();
    ContractModules::Finalize();
    SoapRuntime::Finalize();
    FormCriado = false;
    NomeFormAtivo.clear();
    g_state = LibraryState::Unloaded;
}
