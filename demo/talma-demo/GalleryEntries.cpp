/*
 * Ties each form's name to its menu title and to the function that opens it, in one constant table
 * that callers share by reference.
 */
#include "demo/talma-demo/GalleryEntries.h"
#include "demo/talma-demo/Gallery.h"
#include "demo/talma-demo/GalleryText.h"

const QList<GalleryEntry> &GalleryEntries()
{
    using namespace GalleryEntryOpen;
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid, as main needs for the entry it opens.
    static const QList<GalleryEntry> entries = {
        {"F_PesquisaGlobal", GalleryText::PesquisaGlobal, PesquisaGlobal},
        {"F_PesquisaGlobal2", GalleryText::PesquisaGlobal2, PesquisaGlobal2},
        {"F_PesquisaGlobal5", GalleryText::PesquisaGlobal5, PesquisaGlobal5},
        {"F_PesquisaGlobal5Report", GalleryText::PesquisaReport, PesquisaGlobal5Report},
        {"F_RGabaritoClassificacaoFinal", GalleryText::Gabarito, Gabarito},
        {"F_Erro", GalleryText::Erro, Erro},
        {"F_ProcessarContabilizacaoInconsistencia", GalleryText::Inconsistencia, Inconsistencia},
        {"F_RFornecedorGado", GalleryText::Relatorio, Relatorio},
    };
    return entries;
}
