/*
 * Holds the enemy parties of the four sets as compile-time rows and turns them, on first request,
 * into the runtime EncounterTable. The rows use string views and fixed six-slot arrays, so they
 * are constants that exist before any code runs. build_set walks the rows of one set and makes a
 * TeamSpec for each, copying filled slots to the same index. encounter_table calls it once per set
 * and keeps the result for the life of the program. An EncounterSets node starts from a copy of
 * that table, so shuffling a node's sets leaves the written order here intact.
 */
#include <span>
#include <string_view>

#include "game/opponents/encounter_sets.h"

namespace game {
namespace sv_encounters {
namespace {

// One written slot: no species is an empty slot.
struct EntryRow {
  // A view is enough because the names are string literals, which live as long as the program;
  // build_set makes the owning string. An empty name is the sole mark of a vacant slot, which is
  // why a row can write {} for one. An entry given a level but no name would be dropped without an
  // error.
  std::string_view species;
  // Written as a base level plus or minus an offset, so lv1 + 1 is 1 + 1 = 2 and lv4 + 1 is 8 + 1
  // = 9. Changing a base moves the entries written against it together. Check the negative offsets
  // before lowering one: lv2 - 2 is 3 - 2 = 1, and would be 0 with lv2 at 2. A named entry that
  // omits its level gets 0.
  int level = 0;
  // Rows set these by designated initializers, and a field not named keeps the default UnitParams
  // gives it. Values may be negative, as in silkgrub's bonus_ap of -2. C++ requires designators in
  // the order the fields are declared, so the rows write slot1 before slot3, and bonus_ap before
  // bonus_pp before bonus_power. UnitParams must stay usable in constant expressions, since the
  // row arrays are constexpr.
  UnitParams params = {};
};
using PartyRow = std::array<EntryRow, 6>;

// The parties of each set in their written order, slots 0 to 2 the front row.
// clang-format off
constexpr PartyRow kSet0[] = {
    {{{}, {}, {"silverjay", lv1}, {}, {}, {"gullit", lv1 + 1}}},
    {{{}, {"gleamkit", lv1}, {"fawnlet", lv1 + 1}, {}, {}, {}}},
    {{{}, {}, {"topazpup", lv1}, {}, {}, {"quartzit", lv1 + 1}}},
    {{{"bubbit", lv1}, {}, {}, {}, {"cactlet", lv1 + 1}, {}}},
    {{{"zapwing", lv1 + 1}, {}, {}, {"featherkit", lv1}, {}, {}}},
    {{{"tendrilet", lv1}, {"scaldrat", lv1 + 1}, {}, {}, {}, {"lumibug", lv1}}},
    {{{}, {"budling", lv1 + 1}, {}, {"mottlebug", lv1}, {}, {}}},
    {{{}, {}, {"sniffet", lv1 + 1}, {}, {}, {"flopfin", lv1}}},
    {{{"dreadkit", lv1}, {}, {}, {}, {}, {"seafoal", lv1}}},
    {{{"boltbug", lv1}, {}, {"sticklet", lv1 + 1}, {}, {}, {}}},
    {{{"fumepup", lv1}, {}, {}, {}, {}, {"pollip", lv1}}},
    {{{}, {}, {"tufkin", lv1}, {}, {"silkgrub", lv1 + 1, {.bonus_ap = -2, .bonus_health = 20}}, {}}},
    {{{"zappik", lv1 + 1}, {}, {}, {"cragtitan", lv1, {.slot1 = 1, .slot2 = 1, .slot3 = 1}}, {}, {}}},
    {{{"vampip", lv1 + 1}, {}, {}, {}, {"gnawlet", lv1}, {}}},
    {{{"guppadmiral", lv1}, {}, {}, {"nocturkit", lv1, {.bonus_ap = -1, .bonus_power = 12}}, {}, {}}},
    {{{"murkmouse", lv1}, {}, {}, {}, {}, {"rootlet", lv1}}},
    {{{"coalump", lv1, {.bonus_ap = 2, .bonus_pp = -1}}, {"shellip", lv1}, {}, {}, {}, {}}},
    {{{"matchstik", lv1}, {}, {}, {}, {"halolet", lv1}, {}}},
    {{{"pearlit", lv1, {.bonus_ap = 3}}, {}, {}, {}, {}, {"moonpup", lv1, {.bonus_pp = 2}}}},
    {{{}, {"ripplet", lv1 + 1}, {}, {}, {}, {"brasslet", lv1}}},
    {{{"arrowkit", lv1}, {}, {}, {}, {"sizzlet", lv1}, {}}},
    {{{}, {}, {"ruddock", lv1 + 1}, {}, {}, {"murklet", lv1}}},
    {{{}, {}, {"duskwing", lv1}, {}, {"zibbit", lv1}, {}}},
    {{{}, {}, {"gearlet", lv1}, {"seedle", lv1 + 1}, {}, {"chimelet", lv1}}},
    {{{}, {}, {"pebblit", lv1}, {}, {}, {"frostnip", lv1 + 1}}},
    {{{}, {"salamini", lv1 + 1}, {}, {}, {}, {"salamini", lv1 + 1}}},
    {{{"cragling", lv1 + 1, {.bonus_pp = -1}}, {}, {"mindlet", lv1 + 1}, {}, {}, {}}},
    {{{}, {}, {"otterpup", lv1 + 1}, {}, {"ironpup", lv1, {.slot3 = 1}}, {"amplet", lv1}}},
    {{{}, {"kelplet", lv1 + 1}, {}, {}, {}, {"cloudtuft", lv1}}},
    {{{"whisket", lv1 + 1}, {}, {}, {}, {}, {"stagbit", 3}}},
    {{{}, {"clamlet", lv1}, {}, {"wraithkit", lv1}, {}, {}}},
    {{{"prismkit", lv1}, {}, {}, {}, {}, {}}},
    {{{"sporlet", lv1}, {}, {}, {}, {}, {"fluffle", lv1}}},
    {{{}, {}, {"sootling", lv1}, {"brakkor", lv1}, {}, {}}},
    {{{"vinelet", lv1 + 1}, {}, {}, {}, {}, {}}},
    {{{"snaplet", lv1 + 1}, {}, {"nymphlet", lv1 + 1}, {}, {}, {}}},
    {{{}, {"mantlet", lv1 + 1}, {}, {"snoozle", lv1 + 1}, {}, {}}},
    {{{"flurrip", lv1 + 1}, {}, {}, {}, {}, {"brakk", lv1}}},
    {{{"wrenlet", lv1 + 1}, {"wrenlet", lv1}, {}, {}, {}, {}}},
    {{{"cherublet", lv1}, {}, {}, {"voidlet", lv1}, {}, {}}},
    {{{"dynamole", lv1}, {}, {}, {"thistlet", lv1}, {}, {}}},
    {{{"growlet", lv1}, {}, {}, {}, {}, {"tadlet", lv1}}},
    {{{"staticat", lv1}, {}, {}, {}, {}, {"ravlet", lv1 + 1}}},
    {{{"sandpip", lv1}, {}, {}, {}, {}, {"sparkit", lv1}}},
    {{{}, {"hothorn", lv1}, {}, {"bonelet", lv1}, {}, {}}},
    {{{}, {"mop-top", lv1}, {"ohmlet", lv1}, {}, {}, {}}},
    {{{"pixlet", lv1 + 1}, {}, {}, {}, {}, {"rustclaw", lv1}}},
    {{{"shrimplet", lv1}, {}, {}, {}, {}, {"tuskle", lv1}}},
    {{{"grimkit", lv1 + 1}, {}, {}, {"mosslet", lv1}, {"dreamlet", lv1}, {}}},
    {{{"inklet", lv1 + 1}, {}, {}, {}, {}, {"webwidow", lv1}}},
    {{{}, {}, {"drizzbat", lv1 + 1}, {"pikelet", lv1 + 1}, {}, {}}},
    {{{"leafkit", lv1 + 1}, {}, {}, {"chilipip", lv1 + 1}, {}, {}}},
    {{{}, {"lotuskit", lv1}, {}, {}, {"sleetle", lv1}, {}}},
    {{{}, {"gourdlet", lv1}, {}, {}, {"aurelet", lv1}, {}}},
    {{{"inkfiend", lv1}, {}, {}, {}, {"puffpaw", lv1}, {}}},
    {{{}, {"wavelet", lv1}, {"woollet", lv1}, {}, {}, {}}},
};
// Set 1 has 68 parties, at positions 0 to 67. Levels are written around lv2 = 3, from lv2 - 2 = 1
// (heliodrake) to lv2 + 2 = 5 (dozelet). Two entries, brakkiln and gladewing, are written as lv1 +
// 1 = 2 instead, so they follow lv1 and stay put when lv2 changes. A species may stand twice in
// one party, as gourdlet does, and each slot becomes an entry of its own.
constexpr PartyRow kSet1[] = {
    {{{"cindertuft", lv2}, {"hornbeetle", lv2}, {}, {}, {}, {"dewdle", lv2 + 1}}},
    {{{}, {"charrowl", lv2}, {"antlegion", lv2}, {"brakkiln", lv1 + 1}, {}, {}}},
    {{{}, {}, {"dozelet", lv2 + 2}, {"stagbit", lv2 + 1}, {}, {"venlet", lv2}}},
    {{{"hauntlet", lv2}, {"crabbit", lv2}, {}, {}, {"copperkit", lv2}, {}}},
    {{{}, {"mottlebug", lv2}, {"guppix", lv2}, {}, {}, {}}},
    {{{}, {}, {"gladewing", lv1 + 1}, {"gourdlet", lv2}, {}, {"gourdlet", lv2}}},
    {{{"newtinder", lv2 - 1}, {}, {"flurrip", lv2}, {}, {}, {"brassbull", lv2}}},
    {{{"sticklet", lv2 + 1}, {"prismkit", lv2}, {}, {"galvakit", lv2}, {}, {}}},
    {{{}, {"stardeer", lv2}, {}, {"beetlet", lv2}, {"pollenwasp", lv2}, {}}},
    {{{}, {"halocat", lv2 - 1}, {}, {}, {"bloomboar", lv2 - 1}, {"kelpmane", lv2 - 1}}},
    {{{}, {"wickerling", lv2}, {"puffcloud", lv2}, {}, {}, {"mirrorcat", lv2}}},
    {{{}, {"duskwing", lv2 + 1}, {}, {"psylet", lv2 + 1, {.slot1 = 1}}, {}, {"coralisk", lv2 - 1}}},
    {{{"minnip", lv2 + 2}, {"owlip", lv2, {.bonus_power = 5}}, {}, {}, {}, {"gloomlynx", lv2 - 1}}},
    {{{}, {"aurelet", lv2}, {"foamlet", lv2 + 2}, {}, {}, {"pitcherix", lv2}}},
    {{{}, {}, {"webling", lv2}, {}, {"fawnstag", lv2 - 1, {.slot1 = 1, .bonus_power = -8}}, {"dapplewing1", lv2}}},
    {{{}, {}, {"toadcap", lv2}, {"pixielle", lv2, {.slot2 = 1}}, {}, {"weevix", lv2 + 2}}},
    {{{"halowing", lv2 - 1}, {"gloomkit", lv2 + 1}, {}, {}, {"toadlet", lv2}, {}}},
    {{{}, {"venlet", lv2 + 1}, {}, {"mindwisp", lv2}, {}, {"moonhowl", lv2}}},
    {{{}, {}, {"leafshade", lv2 - 1}, {}, {}, {"mindlet", lv2}}},
    {{{}, {"zapwing", lv2}, {}, {"magmantis", lv2}, {}, {"galekit", lv2}}},
    {{{"vampiron", lv2 - 1}, {"yawnle", lv2}, {}, {"clamber", lv2}, {}, {}}},
    {{{}, {"dapplewing2", lv2}, {"vinelet", lv2}, {}, {}, {"gullgale", lv2}}},
    {{{}, {"crawlip", lv2 + 1}, {}, {}, {"nightmite", lv2 + 2}, {}}},
    {{{}, {}, {"smudgit", lv2 + 1}, {"toxmoss", lv2 - 1}, {}, {"cinderkit", lv2}}},
    {{{}, {"brakkite", lv2, {.slot3 = 1}}, {"heliodrake", lv2 - 2}, {}, {}, {"ashmane", lv2 - 1}}},
    {{{"blastbeak", lv2}, {}, {}, {}, {"blastbeak", lv2}, {"flarimp", lv2 + 1}}},
    {{{}, {"leaflynx", lv2}, {"cherublet", lv2}, {}, {}, {}}},
    {{{"bubbit", lv2 + 1}, {}, {"fungore", lv2 - 1}, {"porcelynx", lv2}, {}, {}}},
    {{{"inkimp", lv2 + 1}, {}, {"coralit", lv2 + 1}, {"puffmane", lv2 - 2}, {}, {}}},
    {{{}, {}, {"hailback", lv2}, {"icepup", lv2}, {"sandsquall", lv2 - 1}, {}}},
    {{{}, {"puffpaw", lv2 + 1}, {"forgeback", lv2}, {}, {}, {"chimelet", lv2}}},
    {{{"lagoonix", lv2}, {}, {}, {"glacikit", lv2 + 1}, {"hollowhusk", lv2 - 1}, {}}},
    {{{}, {}, {"puffpaw", lv2 + 2}, {}, {"eelkit", lv2}, {"galehawk", lv2}}},
    {{{}, {}, {"chimebell", lv2 - 1}, {"burrlet", lv2}, {"duskuft", lv2 - 1}, {}}},
    {{{}, {"matchstik", lv2 + 2}, {}, {"narwhelm", lv2}, {}, {"skulkit", lv2 + 1}}},
    {{{}, {"pyrebruin", lv2 - 1, {.slot1 = 1, .slot3 = 1}}, {}, {"tadlet", lv2 + 2}, {"pyrecub", lv2}, {}}},
    {{{"mistwolf", lv2}, {"tendrilwyrm", lv2}, {}, {}, {"voltadder", lv2}, {}}},
    {{{"scorpip", lv2}, {}, {"beetlance", lv2}, {}, {"ribbonfox", lv2}, {}}},
    {{{}, {"zappik", lv2 + 2}, {"flitten", lv2}, {"smudgit", lv2}, {}, {}}},
    {{{"dewdle", lv2 + 1}, {}, {"nocturkit", lv2 + 1}, {"boulderon", lv2}, {}, {}}},
    {{{"voltcanis", lv2}, {"rootsnake", lv2 - 1}, {}, {}, {"voltarow", lv2}, {}}},
    {{{}, {"pyrecub", lv2 + 2}, {"magnit", lv2 + 1}, {"bubbellow", lv2 - 2}, {}, {}}},
    {{{}, {"hopplet", lv2 + 1}, {}, {"gravecat", lv2}, {"ravencloak", lv2 - 1}, {}}},
    {{{}, {"cloverpup", lv2}, {"kindlewolf", lv2 - 1}, {"mosstuft", lv2 - 1, {.bonus_ap = 1, .bonus_pp = 1, .bonus_power = 3}}, {}, {}}},
    {{{}, {"cherubrand", lv2 - 1}, {"topazpup", lv2}, {}, {"yawnle", lv2}, {}}},
    {{{"venomaw", lv2, {.bonus_health = 20}}, {}, {}, {}, {}, {"scaldrat", lv2 + 2, {.slot3 = 2}}}},
    {{{"stagbit", lv2 + 1}, {}, {}, {"acornip", lv2 + 1}, {}, {"mindlet", lv2}}},
    {{{}, {"petalisk", lv2, {.bonus_power = 15}}, {}, {"ironhound", lv2}, {"orchimp", lv2 + 1}, {}}},
    {{{"cloudwyrm", lv2, {.bonus_pp = 1, .bonus_health = 20}}, {"volcub", lv2 + 2}, {}, {"ampwing", lv2}, {}, {}}},
    {{{"seaserpin", lv2}, {}, {}, {}, {"flitten", lv2 + 1}, {}}},
    {{{"wickit", lv2 + 1}, {"clamshard", lv2}, {}, {"dynamolith", lv2}, {}, {}}},
    {{{}, {"nerrit_m", lv2}, {"crabbit", lv2 + 1}, {"magmite", lv2 + 1}, {}, {}}},
    {{{"rustbuck", lv2 - 1}, {"iciclet", lv2, {.bonus_power = -5}}, {}, {}, {}, {"orchimp", lv2}}},
    {{{"silkmoth", lv2, {.bonus_power = -12}}, {"featherlynx", lv2}, {}, {"sludgelet", lv2}, {}, {}}},
    {{{"creepkin", lv2}, {}, {}, {}, {"thornback", lv2}, {"cactusk", lv2, {.slot1 = 1}}}},
    {{{"boltram", lv2}, {"brandle", lv2}, {}, {}, {}, {"sunhare", lv2 - 1}}},
    {{{"nightsting", lv2}, {"dewdle", lv2 + 1}, {"crabbit", lv2}, {}, {}, {}}},
    {{{}, {"nymphalis", lv2}, {}, {}, {"bonelet", lv2 + 1}, {"newtorch", lv2}}},
    {{{"wrenlet", lv2 + 2}, {}, {}, {"viperlash", lv2 - 1, {.slot3 = 2}}, {}, {}}},
    {{{"woolram", lv2 - 1}, {}, {"clamber", lv2}, {}, {"boltbug", lv2, {.slot2 = 1}}, {}}},
    {{{"flopfin", lv2 + 1}, {}, {}, {"yawnle", lv2 + 1}, {"petalit", lv2, {.bonus_pp = 1}}, {}}},
    {{{"brinogre", lv2 - 1}, {"nerrikon", lv2}, {}, {}, {"flarimp", lv2, {.bonus_ap = -1}}, {}}},
    {{{}, {"flintoad", lv2}, {}, {"capguard", lv2}, {}, {}}},
    {{{}, {"morphel", lv2 + 1}, {}, {}, {"dreamtapir", lv2}, {"inkraken", lv2}}},
    {{{"frostwing", lv2 - 1}, {}, {}, {}, {"searscale", lv2}, {"nymphcase", lv2 - 1}}},
    {{{"lunabun", lv2 - 1}, {}, {"kettleboar", lv2 - 1}, {}, {"quartzit", lv2}, {}}},
    {{{}, {"gravelisk", lv2 - 1}, {"nerrissa", lv2}, {}, {}, {"staticougar", lv2}}},
    {{{}, {}, {"viperkit", lv2 + 1, {.bonus_ap = 1}}, {}, {"gullit", lv2 + 1}, {"drizzwing", lv2}}},
};
// Set 2 has 47 parties, at positions 0 to 46. The offsets spread wider here, from lv3 - 2 = 4
// (cinderlynx) to lv3 + 4 = 10 (smudgit and wrenlet in the first row). That top passes the highest
// level of the next set, lv4 + 1 = 9, so the sets overlap in level and a unit's level does not
// tell which set it came from.
constexpr PartyRow kSet2[] = {
    {{{}, {"smudgit", lv3 + 4}, {"wrenlet", lv3 + 4}, {}, {}, {"wingmare", lv3 + 1}}},
    {{{"gearmaul", lv3}, {}, {"seaserpin", lv3}, {}, {"cloverhound", lv3 + 1}, {}}},
    {{{}, {}, {"cinderlynx", lv3 - 2}, {"toadcap", lv3}, {"orchidape", lv3}, {}}},
    {{{"mourngeist", lv3}, {}, {"gloomlynx", lv3}, {"venclaw", lv3}, {}, {}}},
    {{{"tuskberg", lv3}, {"barkhide", lv3}, {"tidalmaw", lv3 - 1}, {}, {}, {}}},
    {{{"scaldruff", lv3 + 1}, {}, {"copperlynx", lv3}, {}, {}, {"ironquill", lv3}}},
    {{{"ampereon", lv3}, {}, {}, {"gleamhart", lv3}, {}, {"cactusk", lv3 + 1}}},
    {{{}, {"tsunamor", lv3}, {}, {"gourdgolem", lv3}, {}, {"pyrebruin", lv3}}},
    {{{"marindrake", lv3}, {}, {"grimfang", lv3}, {}, {"barkhide", lv3}, {}}},
    {{{}, {}, {"wingmare", lv3}, {"tidemare", lv3}, {"oakmonarch", lv3}, {}}},
    {{{"forgeback", lv3}, {"voltarow", lv3}, {}, {}, {"thistlehog", lv3}, {}}},
    {{{"thunderhoof", lv3}, {}, {}, {}, {"sandsquall", lv3 + 1}, {"stardeer", lv3}}},
    {{{"gullgale", lv3}, {}, {}, {"crucibeast", lv3}, {"splashkarn", lv3}, {}}},
    {{{"crucibeast", lv3}, {}, {}, {"ribbonfox", lv3}, {}, {"duneroc", lv3}}},
    {{{"halocat", lv3}, {}, {}, {"marindrake", lv3}, {"fawnstag", lv3}, {}}},
    {{{"charrowl", lv3 + 1}, {}, {"grimkit", lv3 + 2}, {}, {}, {"dapplewing2", lv3 + 1, {.bonus_ap = 1, .bonus_power = 8}}}},
    {{{}, {}, {"venclaw", lv3}, {"sludgemaw", lv3 - 1}, {}, {"tidemare", lv3}}},
    {{{"gladewing", lv3}, {}, {"mindarch", lv3}, {}, {}, {"thunderquiver", lv3}}},
    {{{"thornhelm", lv3, {.bonus_health = -10}}, {}, {"soothera", lv3}, {}, {}, {"dozewarden", lv3, {.bonus_health = -10}}}},
    {{{}, {}, {"woolram", lv3}, {}, {"otterreign", lv3 - 2}, {"gurgleon", lv3 - 2}}},
    {{{}, {}, {"daubet", lv3}, {"magnitaur", lv3}, {"splashkarn", lv3 - 1}, {}}},
    {{{"featherlynx", lv3}, {}, {}, {"kilnking", lv3}, {}, {"glaciarch", lv3}}},
    {{{"cactusk", lv3}, {"mantiscythe", lv3}, {}, {}, {"crucibeast", lv3}, {}}},
    {{{"lagoonix", lv3}, {"stardeer", lv3 + 1}, {}, {"wraithlord", lv3}, {}, {}}},
    {{{}, {}, {"skyregent", lv3}, {"coralisk", lv3}, {"tsunamor", lv3}, {}}},
    {{{"magmaw", lv3}, {"venomaw", lv3}, {}, {}, {}, {"drizzwing", lv3 + 1}}},
    {{{"petalisk", lv3 + 2}, {"furnazen", lv3}, {}, {}, {}, {"sludgemaw", lv3}}},
    {{{"copperlynx", lv3}, {}, {}, {}, {"tidemare", lv3 - 2}, {"webwidow", lv3 + 1}}},
    {{{"wickerling", lv3 + 1}, {"pearlit", lv3 + 2}, {}, {"wickerling", lv3 + 1}, {}, {}}},
    {{{"mistwarg", lv3}, {"voidreaver", lv3}, {"frostnip", lv3 + 2}, {}, {}, {}}},
    {{{"hailback", lv3}, {}, {}, {"halowing", lv3 + 1}, {}, {"cindrazor", lv3}}},
    {{{"bloomboar", lv3 + 1}, {}, {}, {"frostwing", lv3}, {"plumefawn", lv3 + 1}, {}}},
    {{{}, {}, {"old gnarl", lv3}, {"scorchiron", lv3}, {}, {"topazion", lv3 - 1}}},
    {{{}, {"voltarow", lv3}, {}, {}, {"lotusage", lv3}, {"pyrebruin", lv3 + 2}}},
    {{{}, {"scorchiron", lv3}, {"pikemaw", lv3}, {}, {}, {"seedlash", lv3 + 1}}},
    {{{"nerrissa", lv3}, {}, {"ravencloak", lv3}, {}, {}, {"snapjaw", lv3}}},
    {{{}, {}, {"pyrokhan", lv3}, {"weevilord", lv3}, {}, {"pixielle", lv3}}},
    {{{}, {"cryptking", lv3}, {}, {"weevix", lv3 + 1}, {}, {"newtalord", lv3 - 1}}},
    {{{}, {"crucibeast", lv3}, {"puffpaw", lv3 + 2}, {"thornback", lv3}, {}, {}}},
    {{{"sylvanix", lv3}, {}, {"pixielle", lv3}, {}, {"maelstrix", lv3 - 1, {.slot3 = 2, .bonus_power = 6}}, {}}},
    {{{"seedlash", lv3}, {"vinnowarden", lv3}, {}, {}, {}, {"fawnlet", lv3 + 1}}},
    {{{"ampereon", lv3}, {}, {"wickit", lv3 + 2}, {"brakkite", lv3, {.bonus_power = 10}}, {}, {}}},
    {{{}, {"salamagnus", lv3}, {"cinderlynx", lv3}, {}, {}, {"petalisk", lv3}}},
    {{{}, {"moonpup", lv3 + 3}, {}, {"nymphcase", lv3 + 1}, {}, {"verdikaiser", lv3}}},
    {{{}, {}, {"blastbeak", lv3 + 1}, {"tendrilwyrm", lv3}, {}, {"topazion", lv3}}},
    {{{}, {"crabsiege", lv3}, {}, {}, {"ignisnout", lv3}, {"thistlehog", lv3}}},
    {{{"brakkite", lv3, {.slot2 = 1, .bonus_pp = 2}}, {}, {}, {}, {}, {"maelstrix", lv3}}},
};
// The smallest set, with 14 parties: party(3, 13) is the last that exists and party(3, 14) throws.
// Its entries are at lv4 = 8 or lv4 + 1 = 9. The array takes its size from its rows, so removing
// one lowers the limit on positions without any compile error.
constexpr PartyRow kSet3[] = {
    {{{}, {"infernhorn", lv4}, {"lotusage", lv4 + 1}, {"verdikaiser", lv4 + 1}, {}, {}}},
    {{{}, {"glacivorn", lv4}, {"ironhound", lv4 + 1}, {}, {}, {"crucibeast", lv4 + 1, {.bonus_ap = 2}}}},
    {{{"verdantaur", lv4}, {}, {"thornhelm", lv4}, {}, {"skyregent", lv4}, {}}},
    {{{}, {"verdantaur", lv4}, {}, {}, {"soothera", lv4}, {"wraithlord", lv4}}},
    {{{"scorchmane", lv4}, {"vinnowarden", lv4 + 1}, {}, {"wraithlord", lv4}, {}, {}}},
    {{{"galeroc", lv4}, {"copperlynx", lv4 + 1}, {}, {}, {}, {"tuskberg", lv4}}},
    {{{}, {"glacivorn", lv4}, {"lotusage", lv4}, {}, {}, {"splashkarn", lv4 + 1}}},
    {{{"scorchmane", lv4}, {}, {}, {}, {"dozewarden", lv4}, {"dozewarden", lv4 + 1}}},
    {{{}, {}, {"furnaceus", lv4}, {"weevilord", lv4 + 1}, {}, {"mindarch", lv4}}},
    {{{"voltempest", lv4, {.bonus_health = 20}}, {}, {"maelstrix", lv4}, {}, {"brakkiln", lv4 + 1}, {}}},
    {{{"nacrelord", lv4}, {"duneroc", lv4 + 1}, {}, {}, {}, {"furnazen", lv4 + 1}}},
    {{{"dreadmonarch", lv4}, {"pyrokhan", lv4}, {}, {}, {}, {"cryptking", lv4}}},
    {{{"hauntzar", lv4}, {}, {}, {"copperlynx", lv4 + 1}, {"thornhelm", lv4}, {}}},
    {{{}, {"glacivorn", lv4, {.bonus_ap = -2}}, {"gearmaul", lv4 + 1}, {"cindrazor", lv4}, {}, {}}},
};
// clang-format on

EncounterSet build_set(std::span<const PartyRow> rows) {
  // The span carries the row count, so this one function serves four arrays of different lengths,
  // and a row added to a set needs no other edit.
  EncounterSet parties;
  // Takes room for the whole set at once, 56 parties for set 0, so that appending does not move
  // the parties already built.
  parties.reserve(rows.size());
  // Row order becomes party order: the row at index n ends up as the party at position n, until a
  // node shuffles its copy.
  for (const PartyRow& row : rows) {
    // Appends a default TeamSpec and fills it in place through the returned reference, which is
    // used only until the next append. A row with no named slot would still add a party, so
    // positions keep matching the rows.
    TeamSpec& party = parties.emplace_back();
    // The column is the slot index, so where an entry stands in its row decides its place in the
    // formation. In the row that has bubbit first and cactlet fifth, bubbit goes to party[0] in
    // the front row and cactlet to party[4] behind, while slots 1, 2, 3 and 5 stay as they were
    // constructed. Closing up the gaps would move units to other places.
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Without this test a vacant slot would become an entry with an empty species and level 0
      // rather than stay empty. For a named slot the view is copied into an owning string, and
      // level and params go along unchanged: silkgrub in set 0 becomes an entry at level 1 + 1 = 2
      // with bonus_ap -2 and bonus_health 20.
      if (!row[i].species.empty())
        party[i] = SpeciesEntry{std::string(row[i].species), row[i].level, row[i].params};
    }
  }
  // Holds exactly one party per row. Returning the local vector builds it in place or moves it, so
  // the parties are not copied.
  return parties;
}

}  // namespace
}  // namespace sv_encounters

// Being a function rather than a global object, this gives a finished table even to a caller that
// runs during program start-up, before main. The row arrays it reads are constants and need no
// set-up of their own.
const EncounterTable& encounter_table() {
  using namespace sv_encounters;
  // The order here is the set number that shuffle and party take, so party(2, 0) reads a party
  // from kSet2, and swapping two calls would swap the strengths of two legs. The build runs on the
  // first call only, and the language makes other threads wait for it. Leaving out a call would
  // still compile: the last set would then be empty and party would throw for it at position 0.
  static const EncounterTable table = {build_set(kSet0), build_set(kSet1), build_set(kSet2),
                                       build_set(kSet3)};
  // The reference stays valid until the program ends. It is const, so code that wants another
  // order must copy the table first, as the dict member of EncounterSets does.
  return table;
}

}  // namespace game
