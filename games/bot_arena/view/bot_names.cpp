/*
 * Supplies the names that fighters' labels draw from. They are kept as one literal and split into
 * strings on the first request; later requests get a reference to the same list.
 */
#include "games/bot_arena/view/bot_names.h"

namespace Minigames::Skarnvale::Scripts::Other {

std::string_view BotNameText() {
    // The view points into a literal with static storage, so callers may keep it. Adjacent
    // literals are joined with nothing between them, so each line but the last must end in its own
    // comma, or two names would run together.
    static constexpr std::string_view kText =
        "Rivrux,Ulmrux_7,Björnik,Rivgo,Pexbo,Jornor,Player42424,Player88,Player98765,"
        "Nixtek,Vexvia,Jorra42,Dovley_7,Hobrux,Zango,Glilia_7,Wixlia_7,Kipik,Yorvia,"
        "Gligo,Tobton,Elkra,Lumlia,Yorble,Player9000,Kipmar,Clozo,Lodra,Slyrux,Draik,"
        "Yormo,Fenmar,Hobtek,Tobble,Ivoik,Tavwen,Opamar,Player101,Player512,Ulmra,Glitek,"
        "Dovmo,Bixtek,Opable,Kelik,Player6060,Lumdor,Clodor,Zoë,Pexley,Ivosy,Dovlia,"
        "Moss Ray,Opatek,Rivton,Ulmdor,Nixph_7,Bixbo,Slymo,Player11111,Dot Com,Ivogo,"
        "Morzo,Clovia,Vexlia99,Lodnor,Clolia,Morkin,Dovik,Elkton,Opaph,Kipsy,Tobley,"
        "Clomar,Pipmar,DovzoX,Dovbo,Renée,Jexbo,Hobmo,Pipbo,Jexik,Quotek,Tavik,Drago,"
        "Yorgo,Orbwen,VexleyX,Draph,Lodley,Mavmo,Player4096,Nubvia,Glimar,PexmarX,"
        "Player256,Tobbo,Saxlia,Big Tovo,Ola Bee,Player7,Nixph,Lodlia,Roszo,Froton99,"
        "Kip Lan,Quoley,Tiny Rox,Player1337,Orbmo,Loddor,Rivlia,Mavra,Saxwen99,Mavbo,"
        "Glinor,Saxph99,Player31415,Kipra,Jorble,Orbsy,Mavgo,Huxble,Mavdor,Cloton,Pexnor,"
        "Ulmrux,Ñandu,Ulmtek,Pipley,Player77777,Player777,Tavble99,Tobrux,Zanph,Nixlia,"
        "ElkraJr,Kipmo,Player909,Opazo,Player3141,Red Vex, Zed,Huxlia99,Pexzo,Nubmar,"
        "Rosvia,Player12,Nubrux,Fenlia,Tobsy,Brador,Tavdor,Orbkin,Branor,Frotek,Yorzo,"
        "Keldor,Lodsy,Elkmo,Player23456,Pexdor,Zanbo,Crumo,Elkgo,Rivble_7,Jextek,Ivomo,"
        "Crugo42,Frosy,HobbleX,Fenmo,LumliaJr,Kelph,Dovzo,SaxraX,Mavph,Ulmwen42,Drazo,"
        "Quoley42,Gliton,Mortek,Player7007,Ulmble,Opanor,Jexvia,Mavnor42,Lumph,Wixrux,"
        "ElknorX,Jorph_7,Søren,Rivmar,Lumzo,Jorley42,GlitonX,Player1024,Dramo,Quomar,"
        "Zanvia42,Player404,Rivdor,Orbzo,Braton,Saxley,Gliph,Opazo42,Tavsy,Player5555,"
        "Yorik,Mirò,Player8080,Rosnor,Kelsy,Cruph,Elksy,BixviaJr,ElkboX,Tobra,Kipnor,"
        "Kipdor,Nixkin,Tobph,Bramo99,Saxton,Łuko,Gavdor,Ivonor,Rivnor,CrukinJr,"
        "Player2048,Nixzo,Lumnor,Piplia,Draley,Rivkin,Mavkin,Nubzo,Quogo,Sir Pim,Rosley,"
        "Froph_7";
    return kText;
}

const std::vector<std::string>& BotNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const std::string_view text = BotNameText();
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = text.find(',', from);
            // For the last name `comma` is npos, and `substr` cuts the huge count `npos - from` to
            // the rest of the text; the loop therefore stores the name before it tests for the
            // end. In "Rivrux,Ulmrux_7" the first comma is at 6, so the next name starts at 7.
            // Even an empty text would give one entry, so the list can't be empty.
            out.emplace_back(text.substr(from, comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        return out;
    }();
    return names;
}

}  // namespace Minigames::Skarnvale::Scripts::Other
