#pragma once
// The field maps of the cattle traceability service: slaughter lot with farm and producer, the
// producer's invoice, and the carcass records (the API names are the service's input parameters).
// Every key is the entry's dataset column. They exist from the library's load to its unload.
#include "json/TJSONMap.h"

extern std::unique_ptr<TJSONMap> MapaLoteAbate;
extern std::unique_ptr<TJSONMap> MapaNotaProdutor;
extern std::unique_ptr<TJSONMap> MapaCarcaca;
extern std::unique_ptr<TJSONMap> MapaCarcacaPesoLote;
extern std::unique_ptr<TJSONMap> MapaCarcacaPeso;
extern std::unique_ptr<TJSONMap> MapaCarcacaLote;
extern std::unique_ptr<TJSONMap> MapaLoteFornecedor;
extern std::unique_ptr<TJSONMap> MapaCarcacaLado;

// Builds the eight maps in the order above; does nothing while they exist.
void BuildTraceabilityMaps();
// Releases every entry and list and clears the variables.
void FreeTraceabilityMaps();
