/*
 * Builds disc pages for tests, attached to a fake UI whose registry holds an option set with two
 * aliases and their two burners, so a page from Create can look the options up at once.
 */
#pragma once

#include "Core/Sdk/OrvServices.h"
#include "OrvFakeUIServices.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include <memory>

// Pages find the disc options through the registry the fake UI sits in.
struct TPageFixture {
  TOrvFakeUIServices ui;
  TOrvOptionsService optionsService;
  TOrvCDOptions* options = nullptr;
  TPageFixture() {
    optionsService.RegisterOptionsClass(&TOrvCDOptions::staticMetaObject, QStringLiteral("CDOPTIONS"));
    // FindOptions can only return the set once its class is registered.
    options = qobject_cast<TOrvCDOptions*>(optionsService.FindOptions("Other", "CD/DVD Burning"));
    options->SetBurnerAliases({"Writer", "Spare"});
    options->SetBurnerList({"E:\\ WARP DRIVE", "F:\\ VAPORWARE"});
    ui.Services().Register(&optionsService);
  }
  template <class Page>
  std::unique_ptr<Page> Create() {
    auto page = std::make_unique<Page>();
    ui.Attach(page.get());
    return page;
  }
};
