/*
 * A fixed table of known kit numbers and the image changes a match leads to. FindKit searches the
 * table by exact text, and LoadKitTemplate applies the kit's template to a copy, keeps the copy
 * only on success and then writes the region code.
 */
#include "codeplug/kit_table.h"

#include "codeplug/cpg_format.h"

// Several kits share a region code (code 8 has three rows), but each kit string appears once, so a
// lookup finds at most one row.
const std::array<KitRow, KitCount> KitTable{{
    {"KTX01ZW4A0A", 1, "V2_APAC.cpg", 'A'},    {"KTX02ZW4B0A", 1, "V2_APAC_B.cpg", 'B'},
    {"KTX03ZW4A0A", 2, "V2_EMEA.cpg", 'A'},    {"KTX04ZW4B0A", 2, "V2_EMEA_B.cpg", 'B'},
    {"KTX05ZW4A0A", 3, "V2_LACR.cpg", 'A'},    {"KTX06ZW4B0A", 3, "V2_LACR_B.cpg", 'B'},
    {"KTX07ZW4A0A", 4, "V2_NAG1.cpg", 'A'},    {"KTX08ZW4B0A", 4, "V2_NAG1_B.cpg", 'B'},
    {"KTX09ZW4A0A", 5, "V2_NAG.cpg", 'A'},     {"KTX10ZW4B0A", 5, "V2_NAG_B.cpg", 'B'},
    {"KTX11ZW4A0A", 6, "U2_APAC.cpg", 'A'},    {"KTX12ZW4B0A", 6, "U2_APAC_B.cpg", 'B'},
    {"KTX13ZW4A0A", 7, "U2_EMEA.cpg", 'A'},    {"KTX14ZW4B0A", 7, "U2_EMEA_B.cpg", 'B'},
    {"KTX15ZW4A0A", 8, "U2_LACR.cpg", 'A'},    {"KTX16ZW4B0A", 8, "U2_LACR_B.cpg", 'B'},
    {"KTX17ZW4A0A", 8, "U4_LACR.cpg", 'A'},    {"KTX18ZW4A0A", 9, "U2_NAG1.cpg", 'A'},
    {"KTX19ZW4B0A", 9, "U2_NAG1_B.cpg", 'B'},  {"KTX20ZW4A0A", 10, "U2_NAG.cpg", 'A'},
    {"KTX21ZW4B0A", 10, "U2_NAG_B.cpg", 'B'},  {"KTX22ZW4A0A", 1, "V1_APAC.cpg", 'A'},
    {"KTX23ZW4A0A", 2, "V1_EMEA.cpg", 'A'},    {"KTX24ZW4A0A", 3, "V1_LACR.cpg", 'A'},
    {"KTX25ZW4A0A", 6, "U1_APAC.cpg", 'A'},    {"KTX26ZW4A0A", 7, "U1_EMEA.cpg", 'A'},
    {"KTX27ZW4A0A", 8, "U1_LACR.cpg", 'A'},    {"KTX28ZW4A0A", 18, "V2_EMEA1.cpg", 'A'},
    {"KTX29ZW4B0A", 18, "V2_EMEA1_B.cpg", 'B'},
}};

const KitRow* FindKit(const QString& text)
{
    for (const KitRow& row : KitTable)
        if (text == QLatin1String(row.kit))
            return &row;
    return nullptr;
}

std::vector<ImageWrite> KitRegionWrites(const KitRow& kit) { return {{RegionCode, kit.regionCode}}; }

bool LoadKitTemplate(CodeplugImage& image, const KitRow& kit, const QString& path)
{
    // Working on a copy leaves the image unchanged if the template fails.
    CodeplugBytes bytes = image.Bytes();
    if (!ApplyTemplateFile(path, bytes))
        return false;
    image.Assign(bytes);
    // Written after the template, so the kit's code replaces whatever the template holds in that
    // byte.
    ApplyImageWrites(image, KitRegionWrites(kit));
    return true;
}
