/*
 * Counts the live map entries: the constructor adds one and the destructor takes one off, and with
 * copying deleted no entry escapes the count.
 */
#include "json/UDeDadosParaJSON.h"

namespace {
int g_live = 0;
}

TDeDadosParaJSON::TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
      FTipoDoCampoJSON(ATipoDoCampoJSon)
{
    ++g_live;
}

TDeDadosParaJSON::~TDeDadosParaJSON() noexcept { --g_live; }

int TDeDadosParaJSON::LiveCount() { return g_live; }
