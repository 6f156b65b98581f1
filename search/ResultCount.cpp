#include "search/ResultCount.h"

#include "platform/db/TQuery.h"

TContagem ContaResultado(TQuery &query)
{
    if (query.IsEmpty())
        return TContagem::Nenhuma;
    query.First();
    query.Next();
    const bool uma = query.Eof();
    query.First();
    return uma ? TContagem::Uma : TContagem::Varias;
}
