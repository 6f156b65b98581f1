#pragma once
// How each gallery entry opens its form (LookupEntries.cpp, FormEntries.cpp).
class Gallery;

namespace GalleryEntryOpen {
void PesquisaGlobal(Gallery &g);
void PesquisaGlobal2(Gallery &g);
void PesquisaGlobal5(Gallery &g);
void PesquisaGlobal5Report(Gallery &g);
void Gabarito(Gallery &g);
void Erro(Gallery &g);
void Inconsistencia(Gallery &g);
void Relatorio(Gallery &g);
} // namespace GalleryEntryOpen
