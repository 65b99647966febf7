#include "designer/pages/PageInitialisers.h"

#include "designer/model/ModelRecords.h"

PageInitialiser InitialiserOf(LONG pageSet)
{
    switch (pageSet) {
    case kPageCommon: return &InitCommonAttrPage;
    case kPageRectPosition: return &InitRectPositionPage;
    default: return nullptr;
    }
}
