#pragma once

// Header-only, since only the preview's tests use it.

#include "platform/rapport.h"
#include "printing/tcustpreview.h"

#include <memory>

// A report of `sider` pages, each with "Side N" at its top, made by the real layout so the
// preview can generate it again; `genereringer` counts the generations.
struct Eksempelrapport {
    Rapport r;
    int rad = 0;
    int rader = 0;
    int genereringer = 0;

    explicit Eksempelrapport(int sider, const QString& tittel = {})
        : rader(sider)
    {
        r.tittel = tittel;
        r.sidehode.hoyde = 20;
        r.sidehode.tekst(QStringLiteral("tittel"), 0, 0, Skrift{QStringLiteral("Arial"), 14, true}, QStringLiteral("Eksempel"));
        r.detalj.hoyde = 250;  // one row fills a page
        Element& side = r.detalj.tekst(QStringLiteral("side"), 0, 0, Skrift{});
        side.systemfelt = Element::Systemfelt::Sidenummer;
        side.vedUtskrift = [](QString& tekst, const Bandutskrift&) { tekst.prepend(QStringLiteral("Side ")); };
        r.vedStart = [this] { rad = 0; ++genereringer; };
        r.nesteRad = [this] { return ++rad <= rader; };
        r.antallRader = [this] { return rader; };
    }

    std::unique_ptr<TCustPreview> vindu()
    {
        return std::make_unique<TCustPreview>(nullptr, r.generer(),
                                              [this](const std::function<void(int)>& f) { return r.generer(f); });
    }
};
