/*
 * Builds the clothes shop: the pet's two bodies, its outfit slots, the shop window, the item
 * popups and the promo code window. The catalogue is made once, and its shared items go to the
 * outfit manager, the page generator and the item popup, so all three work on the same items. The
 * builders run in order of need: the item popup takes the outfit manager, the pages take the item
 * popup, and the code window takes the pages and the content popup. Each backdrop is created
 * before its windows, so that they lie over it.
 */
#include "games/pet/scenes/pet_shop.h"

#include <string>

#include "core/looks/looks.h"
#include "engine/platform/service_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_layout.h"
#include "games/pet/codes/code_check.h"
#include "games/pet/codes/code_popup.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"
#include "games/pet/outfit/clothes_item.h"
#include "games/pet/outfit/item_clothes_type.h"
#include "games/pet/outfit/object_manager.h"
#include "games/pet/scenes/pet_catalogue.h"
#include "games/pet/shop/item_in_shop.h"
#include "games/pet/shop/popup_animate.h"
#include "games/pet/shop/popup_buy_item.h"
#include "games/pet/shop/popup_content.h"
#include "games/pet/shop/popup_item.h"
#include "games/pet/shop/popup_no_money.h"
#include "games/pet/shop/popup_take_off_on.h"
#include "games/pet/shop/shop_generate_page.h"
#include "games/pet/shop/shop_popup.h"
#include "games/pet/sound/sound_controller.h"

namespace pet::pet_shop {

using namespace engine;

namespace {

const Color kPanel = Color::FromRGB(24, 28, 48, 235);
const Color kDim = Color::FromRGB(0, 0, 0, 150);
const Color kBlue = Color::FromRGB(70, 130, 220);
const Color kGreen = Color::FromRGB(60, 170, 90);
const Color kRed = Color::FromRGB(200, 70, 70);
const Color kGold = Color::FromRGB(255, 214, 64);
const Color kPetRed = Color::FromRGB(230, 80, 90);

// The plain body and the body in its jacket; the clothes choose between them.
void BuildBodies(GameObject& petBody) {
    // Both bodies are complete figures under the same parent and at the same place, so only one
    // should show at a time. The plain one keeps the default type of its `ItemClothesType`.
    Scene& scene = petBody.scene();
    GameObject* plain = scene.CreateObject("BodyPlain", &petBody.transform());
    core::Looks::AddCrewmember(*plain, kPetRed, kPetHeight, 0);
    plain->AddComponent<ItemClothesType>();
    GameObject* jacket = scene.CreateObject("BodyJacket", &petBody.transform());
    // Built with the same colour and height as the plain body, so switching between them changes
    // only the coat. Only the body part is recoloured, and only if the figure has one.
    core::Looks::Crewmember parts = core::Looks::AddCrewmember(*jacket, kPetRed, kPetHeight, 0);
    // The jacket: a navy coat over the body, wider at the bottom, with a zip.
    const Color navy = Color::FromRGB(40, 60, 140);
    if (parts.body) parts.body->color = navy;
    // The strip is centred at -0.2 of the height and 0.28 long, so it runs from -0.34 to -0.06.
    // Its order of 6 keeps it under the worn items, which are drawn at 20.
    ShapeRenderer::Add(*jacket, ShapeKind::Rectangle, {0.05f * kPetHeight, 0.28f * kPetHeight},
                       Color::FromRGB(200, 200, 210), 6, {0.02f * kPetHeight, -0.2f * kPetHeight});
    // Must match the type that the catalogue's jacket sets in its `ClothesPf`, or wearing the
    // jacket would not select this body.
    jacket->AddComponentWith<ItemClothesType>(
        [](ItemClothesType& t) { t.ClothesType = ClothesType::type1; });
    // Added after both bodies, so they are already children of the pet when this component starts.
    petBody.AddComponentWith<ClothesItem>([&](ClothesItem& c) { c._cat = &petBody; });
}

// A window that fades and scales in and out, hidden at first (alpha 0).
GameObject* Window(const std::string& name, Transform& parent, Vector2 size, bool active) {
    // `active` sets only whether the object starts active; alpha 0 keeps it unseen either way. The
    // buy, no-money, content, code and shop windows start active, the put-on and code-only ones do
    // not.
    GameObject* w = ui::MakeRect(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    ui::AddImage(*w, kPanel);
    auto* group = w->AddComponentWith<CanvasGroup>([](CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
    });
    w->AddComponentWith<CanvasAnimation>([&](CanvasAnimation& a) {
        a._canvasGroup = group;
        a._time = 0.2f;
    });
    // The hidden size is 70 percent, so the 700 by 560 buy window shrinks to 490 by 392. The time
    // equals the fade's, so both effects end together.
    w->AddComponentWith<ScaleAnimation>([](ScaleAnimation& s) {
        s._time = 0.2f;
        s._showTarget = Vector3::one();
        s._hideTarget = Vector3(0.7f, 0.7f, 1);
    });
    w->SetActive(active);
    return w;
}

// A full-screen dim backdrop with its own fade, hidden at first.
CanvasAnimation* Backdrop(const std::string& name, Transform& parent) {
    GameObject* b = ui::MakeFill(name, parent);
    ui::AddImage(*b, kDim);
    auto* group = b->AddComponentWith<CanvasGroup>([](CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
    });
    // The fade is what callers get back, since they show and hide the backdrop through it. Those
    // that also need the object take it from the fade's `gameObject()`.
    auto* fade = b->AddComponentWith<CanvasAnimation>([&](CanvasAnimation& a) {
        a._canvasGroup = group;
        a._time = 0.2f;
    });
    b->SetActive(false);
    return fade;
}

Text* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
            Vector2 size, const std::string& text, int fontSize, Color color = Color::white()) {
    return ui::AddText(*ui::MakeRect(name, parent, anchor, position, size), text, fontSize, color);
}

Image* Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    return ui::AddImage(*ui::MakeRect(name, parent, {0.5f, 0.5f}, position, size), Color::white());
}

// Expects a popup made by `Window`, because it looks up the fade and the scale there. On an object
// without them it would store null.
PopupAnimate* Animate(GameObject& popup) {
    return popup.AddComponentWith<PopupAnimate>([&](PopupAnimate& p) {
        p._canvasAnimation = popup.GetComponent<CanvasAnimation>();
        p._scaleAnimation = popup.GetComponent<ScaleAnimation>();
    });
}

void Bind(Button* button, std::function<void()> action) {
    button->onClick.Subscribe(button, std::move(action));
}

// Binds a click to a member function that takes no arguments. The target is looked up through a
// `Ref` at each click, so a click after the target is gone does nothing.
template <class T>
void BindTo(Button* button, T* target, void (T::*op)()) {
    Ref<T> ref = target;
    Bind(button, [ref, op] {
        if (T* t = ref.get()) (t->*op)();
    });
}

// The cell templates: an item cell with its background, two pictures, the code lock and the
// price tag; an empty cell.
Prefab ItemCell() {
    // The build function captures nothing, so the prefab stays usable after the shop has been
    // built. Each cell gets its own children and its own `ItemInShop`.
    return {"Cell", [](GameObject& go) {
                auto& rt = UiLayout::EnsureRectTransform(go);
                rt.sizeDelta = {210, 210};
                Image* body = ui::AddImage(go, Color::FromRGB(70, 76, 110));
                auto* button = go.AddComponent<Button>();
                button->targetGraphic = body;
                // One picture is for a cell with a price tag and the other for a cell without.
                // Measured from the cell's middle, the first ends at -40, above the tag's top edge
                // at -55. The larger one reaches down to -70 and would run into the tag.
                Image* priced = Picture("PricedPicture", go.transform(), {0, 20}, {120, 120});
                Image* unpriced = Picture("Picture", go.transform(), {0, 0}, {140, 140});
                GameObject* tag =
                    ui::MakeRect("PriceTag", go.transform(), {0.5f, 0}, {0, 28}, {150, 44});
                ui::AddImage(*tag, Color::FromRGB(30, 34, 56));
                Text* price =
                    ui::AddText(*ui::MakeFill("PriceText", tag->transform()), "", 30, kGold);
                // Created after the pictures and the tag so that it lies over them, and as large
                // as the cell so that it covers them fully.
                GameObject* lock =
                    ui::MakeRect("CodeLock", go.transform(), {0.5f, 0.5f}, {0, 0}, {210, 210});
                Image* lockImage = ui::AddImage(*lock, Color::FromRGB(10, 10, 20, 150));
                ui::AddText(*ui::MakeFill("CodeLockText", lock->transform()), "CODE", 40, kGold);
                go.AddComponentWith<ItemInShop>([&](ItemInShop& c) {
                    c._body = body;
                    c._spriteWithPrice = priced;
                    c._spriteWithoutPrice = unpriced;
                    c._noClikcable = lockImage;
                    c._button = button;
                    c._buttonPrice = tag;
                    c._price = price;
                    // Repeats the colour given to `body` above, so a cell that is no longer
                    // selected gets its first look back. Change the two together.
                    c._normal = {"", Color::FromRGB(70, 76, 110)};
                    c._selected = {"", Color::FromRGB(60, 150, 90)};
                });
            }};
}

Prefab EmptyCell() {
    return {"EmptyCell", [](GameObject& go) {
                // The same size as an item cell, so empty and filled places line up in the grid.
                // It has no button, so it cannot be chosen.
                UiLayout::EnsureRectTransform(go).sizeDelta = {210, 210};
                ui::AddImage(go, Color::FromRGB(44, 48, 72));
            }};
}

// Carries results from `BuildItemPopups` to the builders after it, without owning them. `item`
// goes to the page generator, and the other two go to the code window.
struct Popups {
    PopupItem* item = nullptr;
    PopupContent* content = nullptr;
    PopupAnimate* contentAnimate = nullptr;
};

// The item popup's backdrop "PopupBlock" and its five sub-popups; the code-only notice has its
// own backdrop "PopupBlock 2", which fades out with it.
Popups BuildItemPopups(Scene& scene, Transform& canvas, ObjectManager* outfit,
                       const pet_catalogue::Catalogue& catalogue) {
    // One backdrop serves the buy, no-money, put-on and content popups. It is made before them so
    // that they are later siblings and lie over it.
    CanvasAnimation* backdrop = Backdrop("PopupBlock", canvas);

    GameObject* buy = Window("PopupBuyItem", canvas, {700, 560}, true);
    Transform& bt = buy->transform();
    Text* buyName = Label("BuyName", bt, {0.5f, 1}, {0, -60}, {640, 70}, "", 46);
    Image* buyImage = Picture("BuyPicture", bt, {0, 70}, {160, 160});
    Text* buyPrice = Label("BuyPrice", bt, {0.5f, 0.5f}, {0, -60}, {600, 60}, "", 38, kGold);
    Text* buyMoney = Label("BuyMoney", bt, {0.5f, 0.5f}, {0, -115}, {600, 50}, "", 30);
    Button* buyButton =
        ui::MakeButton("BuyItemButton", bt, {0.5f, 0}, {-150, 70}, {260, 90}, "Buy", kGreen);
    Button* buyClose =
        ui::MakeButton("BuyCloseButton", bt, {0.5f, 0}, {150, 70}, {260, 90}, "Close", kRed);
    PopupAnimate* buyAnimate = Animate(*buy);
    // The texts and the picture are made blank, and this component gets pointers to them to fill
    // in. The buy button is handed over without a handler, while Close is bound here because it
    // only hides the popup.
    auto* buyItem = buy->AddComponentWith<PopupBuyItem>([&](PopupBuyItem& b) {
        b._name = buyName;
        b._money = buyMoney;
        b._price = buyPrice;
        b._image = buyImage;
        b._buttonBuy = buyButton;
    });
    BindTo(buyClose, buyAnimate, &PopupAnimate::Hide);

    GameObject* poor = Window("PopupNoMoney", canvas, {700, 520}, true);
    Transform& pt = poor->transform();
    Text* poorName = Label("NoMoneyName", pt, {0.5f, 1}, {0, -60}, {640, 70}, "", 46);
    Image* poorImage = Picture("NoMoneyPicture", pt, {0, 60}, {150, 150});
    Text* poorPrice = Label("NoMoneyPrice", pt, {0.5f, 0.5f}, {0, -60}, {600, 60}, "", 38, kGold);
    Text* poorMoney = Label("NoMoneyMoney", pt, {0.5f, 0.5f}, {0, -110}, {600, 50}, "", 30);
    Label("NoMoneyText", pt, {0.5f, 0}, {0, 150}, {640, 50}, "Not enough coins", 34, kRed);
    Button* poorClose =
        ui::MakeButton("NoMoneyCloseButton", pt, {0.5f, 0}, {0, 70}, {260, 90}, "OK", kBlue);
    PopupAnimate* poorAnimate = Animate(*poor);
    // Takes the same fields as the buy popup except for a buy button, since this popup can only be
    // closed.
    auto* noMoney = poor->AddComponentWith<PopupNoMoney>([&](PopupNoMoney& n) {
        n._name = poorName;
        n._money = poorMoney;
        n._price = poorPrice;
        n._image = poorImage;
    });
    BindTo(poorClose, poorAnimate, &PopupAnimate::Hide);

    GameObject* wear = Window("PopupTakeOffOn", canvas, {700, 500}, false);
    Transform& wt = wear->transform();
    Text* wearName = Label("TakeName", wt, {0.5f, 1}, {0, -60}, {640, 70}, "", 46);
    Image* wearImage = Picture("TakePicture", wt, {0, 40}, {160, 160});
    // Both buttons have the same position and size, so only one of them should be active at a
    // time. The popup therefore gets them as objects that it can switch.
    Button* takeOn =
        ui::MakeButton("TakeOnButton", wt, {0.5f, 0}, {-150, 70}, {260, 90}, "Put on", kGreen);
    Button* takeOff =
        ui::MakeButton("TakeOffButton", wt, {0.5f, 0}, {-150, 70}, {260, 90}, "Take off", kBlue);
    Button* wearClose =
        ui::MakeButton("TakeCloseButton", wt, {0.5f, 0}, {150, 70}, {260, 90}, "Close", kRed);
    PopupAnimate* wearAnimate = Animate(*wear);
    auto* takeOffOn = wear->AddComponentWith<PopupTakeOffOn>([&](PopupTakeOffOn& t) {
        t._name = wearName;
        t._image = wearImage;
        t._takeOff = &takeOff->gameObject();
        t._takeOn = &takeOn->gameObject();
    });
    Ref<PopupTakeOffOn> wearRef = takeOffOn;
    // `TakeOn` is an event and not a member function, so `BindTo` does not fit. The click only
    // raises it, and changing the outfit is left to whoever subscribes.
    Bind(takeOn, [wearRef] {
        if (PopupTakeOffOn* t = wearRef.get()) t->TakeOn.Raise();
    });
    Bind(takeOff, [wearRef] {
        if (PopupTakeOffOn* t = wearRef.get()) t->TakeOff.Raise();
    });
    BindTo(wearClose, wearAnimate, &PopupAnimate::Hide);

    // The window takes its name from a constant of `PopupAnimate`, as the code window does. Keep
    // the constant here, so that code comparing names still recognises the window.
    GameObject* got = Window(PopupAnimate::ContentName, canvas, {700, 500}, true);
    Transform& gt = got->transform();
    Label("ContentTitle", gt, {0.5f, 1}, {0, -55}, {640, 60}, "You got", 36, kGold);
    Text* gotName = Label("ContentName", gt, {0.5f, 1}, {0, -120}, {640, 70}, "", 46);
    Image* gotImage = Picture("ContentPicture", gt, {0, 0}, {160, 160});
    Button* take = ui::MakeButton("TakeButton", gt, {0.5f, 0}, {0, 70}, {300, 90}, "Take", kGreen);
    PopupAnimate* gotAnimate = Animate(*got);
    // The take button is given to this component and also bound to `Hide` below, so both can act
    // on one click.
    auto* content = got->AddComponentWith<PopupContent>([&](PopupContent& c) {
        c._name = gotName;
        c._image = gotImage;
        c._take = take;
    });
    BindTo(take, gotAnimate, &PopupAnimate::Hide);

    CanvasAnimation* codeBackdrop = Backdrop("PopupBlock 2", canvas);
    GameObject* codeOnly = Window("PopupCodeOnly", canvas, {700, 440}, false);
    GameObject* codeBox = ui::MakeFill("CodeOnlyBox", codeOnly->transform());
    // The returned text is not kept, so it can later be reached only through the hierarchy. Keep
    // its name and its place under "CodeOnlyBox".
    Label("Name", codeBox->transform(), {0.5f, 1}, {0, -70}, {640, 70}, "", 46);
    Label("CodeOnlyText", codeBox->transform(), {0.5f, 0.5f}, {0, 0}, {640, 60},
          "Only a promo code unlocks it", 32, kGold);
    Button* codeOnlyClose = ui::MakeButton("CodeOnlyCloseButton", codeOnly->transform(), {0.5f, 0},
                                           {0, 70}, {260, 90}, "OK", kBlue);
    PopupAnimate* codeOnlyAnimate = Animate(*codeOnly);
    // The field takes a fade, although its name speaks of scale. Without this link, closing the
    // notice with its OK button would leave the second backdrop up.
    codeOnlyAnimate->ExtraScaleAnimation = codeBackdrop;
    BindTo(codeOnlyClose, codeOnlyAnimate, &PopupAnimate::Hide);

    Popups p;
    p.content = content;
    p.contentAnimate = gotAnimate;
    // Created once all five popups exist, on an object of its own outside the canvas. For each
    // popup it gets the animation, and for all but the code-only notice also the component that
    // holds the contents. The exclusions and the catalogue refer to the same items as the cells,
    // so an item can be found in either.
    p.item = scene.CreateObject("PopupItem")->AddComponentWith<PopupItem>([&](PopupItem& i) {
        i._canvasAnimation = backdrop;
        i._codePopup = codeOnlyAnimate;
        i._codeCanvasAnimation = codeBackdrop;
        i._buyItem = buyAnimate;
        i._popupBuyItem = buyItem;
        i._noMoney = poorAnimate;
        i._popupNoMoney = noMoney;
        i._takeOffOn = wearAnimate;
        i._popupTakeOffOn = takeOffOn;
        i._content = gotAnimate;
        i._popupContent = content;
        i._objectManager = outfit;
        i._exclusionSO = catalogue.exclusions;
        i._catalogue = catalogue.shop;
    });
    return p;
}

// The code window "Code" over its backdrop, with the field, the check and its error line.
void BuildCodeWindow(Transform& canvas, ShopGeneratePage* shop, const Popups& popups,
                     Button* open) {
    // Created after the shop window and the item popups, so this backdrop dims them too.
    CanvasAnimation* panelFade = Backdrop("CodePanel", canvas);
    GameObject* window = Window(PopupAnimate::CodeWindowName, canvas, {760, 520}, true);
    Transform& ct = window->transform();
    Label("CodeTitle", ct, {0.5f, 1}, {0, -60}, {700, 70}, "Promo code", 48);
    GameObject* fieldObject = ui::MakeRect("CodeInput", ct, {0.5f, 0.5f}, {0, 50}, {560, 90});
    Image* fieldImage = ui::AddImage(*fieldObject, Color::FromRGB(235, 235, 245));
    Text* fieldText = ui::AddText(*ui::MakeFill("CodeInputText", fieldObject->transform()), "", 40,
                                  Color::FromRGB(20, 20, 30));
    auto* field = fieldObject->AddComponentWith<InputField>([&](InputField& f) {
        f.textComponent = fieldText;
        f.targetGraphic = fieldImage;
        // Codes longer than 32 characters cannot be typed in, so the configured ones must fit this
        // limit.
        f.characterLimit = 32;
    });
    // The object and its text are passed on separately below: one to show or hide the line, the
    // other to set the message.
    GameObject* error = ui::MakeRect("CodeError", ct, {0.5f, 0.5f}, {0, -40}, {700, 60});
    Text* errorText = ui::AddText(*error, "", 32, Color::FromRGB(250, 110, 110));
    error->SetActive(false);
    Button* check =
        ui::MakeButton("CodeCheckButton", ct, {0.5f, 0}, {-150, 70}, {260, 90}, "Check", kGreen);
    Button* close =
        ui::MakeButton("CodeCloseButton", ct, {0.5f, 0}, {150, 70}, {260, 90}, "Close", kRed);
    // Handles opening and closing only; checking the code is the job of `CodeCheck`. It is added
    // first because `CodeCheck` keeps a pointer to it.
    auto* popup = window->AddComponentWith<CodePopup>([&](CodePopup& c) {
        c._popupCanvasAnimation = panelFade;
        c._canvasAnimation = window->GetComponent<CanvasAnimation>();
        c._scaleAnimation = window->GetComponent<ScaleAnimation>();
        c._panel = &panelFade->gameObject();
    });
    window->AddComponentWith<CodeCheck>([&](CodeCheck& c) {
        // The codes are read and parsed once, while the window is built, with the default given
        // for when the setting is absent. A setting changed later takes effect only when the scene
        // is built again.
        c._codeDataSO =
            CodeDataSO::FromJson(ServiceSettings::Get(kPromoCodesSetting, kPromoCodesDefault));
        c._input = field;
        c._inputFieldImage = fieldImage;
        // The same colour as the field's image was created with, so that returning to normal after
        // an error restores the first look.
        c._inputFieldNormal = {"", Color::FromRGB(235, 235, 245)};
        c._error = error;
        c._errorMessage = errorText;
        // Handed over without a handler, like the buy button: the component decides what a click
        // on it does.
        c._button = check;
        c._codePopup = popup;
        c._shopGeneratePage = shop;
        c._popupContent = popups.content;
        c._popupAnimate = popups.contentAnimate;
    });
    // `open` is the "Code" button inside the clothes shop window, so the code window opens on top
    // of the shop.
    BindTo(open, popup, &CodePopup::Show);
    BindTo(close, popup, &CodePopup::Hide);
}

}  // namespace

// `catalogue` is a local, but the components below take copies of its parts, and those share the
// items, so the shop data outlives this call.
void BuildShop(Scene& scene, Transform& canvas, GameObject& petBody, GameObject* happy) {
    BuildBodies(petBody);
    pet_catalogue::Catalogue catalogue = pet_catalogue::Make(kPetHeight);
    auto* outfit =
        scene.CreateObject("Outfit")->AddComponentWith<ObjectManager>([&](ObjectManager& m) {
            // Gives three slots in page order: clothes, hairstyles and accessories. All of them
            // are on the same pet body, and the last member starts empty.
            for (const ObjectSO& slot : catalogue.outfits)
                m._dataObjects.push_back({&petBody, slot, {}});
        });

    // The needs lab button shares this corner at x 170 and is also 260 wide. The 280 between them
    // leaves a gap of 20.
    Button* open = ui::MakeButton("ClothesShopButton", canvas, {0, 0}, {450, 110}, {260, 130},
                                  "Clothes", Color::FromRGB(220, 120, 60));
    CanvasAnimation* panelFade = Backdrop("PopupPanel", canvas);
    GameObject* window = Window("ClothesShop", canvas, {1100, 900}, true);
    Transform& st = window->transform();
    Text* title = Label("ShopTitle", st, {0.5f, 1}, {0, -55}, {700, 70}, "", 50);
    Text* money = Label("ShopMoney", st, {1, 1}, {-120, -55}, {200, 60}, "0", 40, kGold);
    Button* left = ui::MakeButton("ShopLeftButton", st, {0, 1}, {90, -55}, {110, 80}, "<", kBlue);
    Button* right =
        ui::MakeButton("ShopRightButton", st, {0, 1}, {215, -55}, {110, 80}, ">", kBlue);
    // With cells of 210 by 210 there is room for four across, using 840 of 940, and three down,
    // using 630 of 700.
    GameObject* grid = ui::MakeRect("ShopGrid", st, {0.5f, 0.5f}, {0, -10}, {940, 700});
    Button* code = ui::MakeButton("CodeButton", st, {0, 0}, {150, 55}, {240, 80}, "Code", kGreen);
    Button* close =
        ui::MakeButton("ShopCloseButton", st, {1, 0}, {-150, 55}, {240, 80}, "Close", kRed);
    // Runs the window as a whole, with its backdrop, balance text and the pet's happy face. The
    // title, the arrows and the grid go to the page generator instead.
    auto* shopWindow = window->AddComponentWith<ShopPopup>([&](ShopPopup& s) {
        s._popupCanvasAnimation = panelFade;
        s._canvasAnimation = window->GetComponent<CanvasAnimation>();
        s._scaleAnimation = window->GetComponent<ScaleAnimation>();
        s._panel = &panelFade->gameObject();
        s._money = money;
        s.happy = happy;
    });
    BindTo(open, shopWindow, &ShopPopup::Show);
    BindTo(close, shopWindow, &ShopPopup::Hide);

    // Called after the shop window is made, so that the popups lie over it, and after the outfit
    // manager, which the item popup needs.
    Popups popups = BuildItemPopups(scene, canvas, outfit, catalogue);
    // Needs the finished item popup, since its cells lead there. It takes the cells as prefabs and
    // the grid as their parent, so no cell is created in this function.
    auto* pages = scene.CreateObject("ShopPages")
                      ->AddComponentWith<ShopGeneratePage>([&](ShopGeneratePage& g) {
                          g._shopSO = catalogue.shop;
                          g._parent = grid;
                          g._emptyTemplate = EmptyCell();
                          g._itemTemplate = ItemCell();
                          g._popupItem = popups.item;
                          g._leftButton = left;
                          g._rightButton = right;
                          g._text = title;
                      });
    // Comes last because it needs the page generator as well as the content popup, which shows
    // what a code has unlocked.
    BuildCodeWindow(canvas, pages, popups, code);
}

}  // namespace pet::pet_shop
