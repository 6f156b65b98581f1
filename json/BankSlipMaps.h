#pragma once
// The field maps of the bank-slip registration service: the slip (title, payer and payee columns),
// its print type, and the payee, account and agreement fields that no dataset column supplies.
// They exist from the library's load to its unload.
#include "json/TJSONMap.h"

extern std::unique_ptr<TJSONMap> MapaBoletoTitulo;
extern std::unique_ptr<TJSONMap> MapaBoletoImpressao;
extern std::unique_ptr<TJSONMap> MapaBoletoCedente;
extern std::unique_ptr<TJSONMap> MapaBoletoConta;
extern std::unique_ptr<TJSONMap> MapaBoletoConvenio;

// Builds the five maps in the order above; does nothing while they exist.
void BuildBankSlipMaps();
// Releases every entry and list and clears the variables.
void FreeBankSlipMaps();
