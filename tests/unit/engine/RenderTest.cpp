// What reaches the draw list: picture geometry, world order and culling, the frame's layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "engine/backends/FrameComposer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Bounds of the vertices of one command.
Rect BoundsOf(const DrawList& dl, const DrawCommand& c) {
    // The bounds start inside out, lo at 1e9 and hi at -1e9, so the first vertex replaces both. A
    // command without vertices would keep those values and yield a meaningless rectangle.
    const auto& v = dl.vertices();
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        lo = {std::min(lo.x, v[i].x), std::min(lo.y, v[i].y)};
        hi = {std::max(hi.x, v[i].x), std::max(hi.y, v[i].y)};
    }
    return Rect::FromMinMax(lo, hi);
}

// Ten pixels at ten pixels per unit make a square of 1 × 1 world unit. Each call makes a new
// sprite, so a command's texture pointer tells which renderer it came from.
std::shared_ptr<Sprite> Square() {
    return Sprite::Create(10, 10, 10);
}

}  // namespace

class RenderTest : public UiFixture {
  protected:
    // Composes the scene afresh into the shared list and hands back a reference to it. Every
    // result in a test is therefore the same object: read what you need from one before calling
    // this again.
    const DrawList& Compose() {
        composer.Compose(*scene, list);
        return list;
    }
    FrameComposer composer;
    DrawList list;
};

TEST_F(RenderTest, ImageFillCutsThePicture) {
    // The expected rectangles below are all derived from the panel's own screen rectangle, so the
    // cases hold whatever scale the canvas applies.
    GameObject& bar =
        ui::CreatePanel(*scene, canvas, "HPBar", ui::kCenter, {}, {800, 400}, {1, 0, 0, 1});
    auto& img = *bar.GetComponent<Image>();
    Rect full;
    ui::ScreenRect(bar, full);
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect want;
    };
    // Screen y grows downwards, so the bottom tenth starts at yMax less a tenth of the height. A
    // clockwise quarter from the top sweeps the upper right quadrant, so its bounds run from the
    // centre to the right edge and from the top to the middle.
    const Case cases[] = {
        {"left half",
         Image::FillMethod::Horizontal,
         0,
         0.5f,
         {full.x, full.y, full.width / 2, full.height}},
        {"right quarter",
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         {full.xMax() - full.width / 4, full.y, full.width / 4, full.height}},
        {"bottom tenth",
         Image::FillMethod::Vertical,
         0,
         0.1f,
         {full.x, full.yMax() - full.height / 10, full.width, full.height / 10}},
        {"radial quarter from the top, clockwise",
         Image::FillMethod::Radial360,
         2,
         0.25f,
         {full.center().x, full.y, full.width / 2, full.height / 2}},
        {"whole", Image::FillMethod::Radial360, 2, 1.0f, full},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        img.fillMethod = k.method;
        img.fillOrigin = k.origin;
        img.fillAmount = k.amount;
        const DrawList& dl = Compose();
        // An assertion that stops the test, since the next line indexes the first command. Getting
        // one command in each pass also shows that the list is refilled and not appended to.
        ASSERT_EQ(dl.commands().size(), 1u);
        Rect got = BoundsOf(dl, dl.commands()[0]);
        EXPECT_NEAR(got.x, k.want.x, 0.01f);
        EXPECT_NEAR(got.y, k.want.y, 0.01f);
        EXPECT_NEAR(got.width, k.want.width, 0.01f);
        EXPECT_NEAR(got.height, k.want.height, 0.01f);
    }
    // Nothing to fill must yield no command at all, not a command with an empty area.
    img.fillAmount = 0;
    EXPECT_TRUE(Compose().commands().empty());
}

TEST_F(RenderTest, CanvasDrawsInHierarchyOrderWithGroupsAndRoundedPanels) {
    GameObject& panel = ui::CreateRoundedPanel(*scene, canvas, "PanSetting", ui::kCenter, {},
                                               {1000, 1000}, {0, 0, 0, 0.85f}, 32, 4, {1, 1, 1, 1});
    ui::CreateText(*scene, &panel, "Title", ui::kTop, {0, -100}, {900, 120}, "SETTING", 96);
    // An inactive child must add nothing to the list; the count of three commands below depends on
    // it.
    GameObject& hidden =
        ui::CreatePanel(*scene, &panel, "Hidden", ui::kCenter, {}, {10, 10}, {1, 1, 1, 1});
    hidden.SetActive(false);
    const DrawList& dl = Compose();
    // Fill slices and border slices batch into two commands (two textures), then the text.
    ASSERT_EQ(dl.commands().size(), 3u);
    // Nine slices of two triangles with three indices each: 54 indices for the fill, and as many
    // for the border.
    EXPECT_EQ(dl.commands()[0].indexCount, 9u * 6);
    EXPECT_EQ(dl.commands()[1].indexCount, 9u * 6);
    EXPECT_NE(dl.commands()[0].texture, dl.commands()[1].texture);
    EXPECT_EQ(dl.commands()[2].kind, DrawCommand::Kind::Text);
    const TextDraw& t = dl.texts()[0];
    EXPECT_EQ(t.text, "SETTING");
    // The canvas scale in this fixture is 0.375, so a 96 unit font comes out at 36 px.
    EXPECT_NEAR(t.pixelSize, 96 * 0.375f, 1e-3f);
    // Vertex alpha is a byte rounded to nearest: 0.85 × 255 + 0.5 = 217.25, stored as 217.
    EXPECT_EQ(dl.vertices()[0].a, uint8_t(0.85f * 255 + 0.5f));

    // A group halves every opacity below it; a squeezed panel squeezes its text.
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    // The scale is set on the panel and not on the title, so the text must pick up its parent's
    // horizontal squeeze.
    panel.transform().localScale = {0.88f, 1, 1};
    const DrawList& half = Compose();
    // The group multiplies the panel's own opacity: 0.85 × 0.5 × 255 + 0.5 = 108.875, stored as
    // 108. The text keeps its opacity as a float, so it is compared without rounding to a byte.
    EXPECT_EQ(half.vertices()[0].a, uint8_t(0.85f * 0.5f * 255 + 0.5f));
    EXPECT_NEAR(half.texts()[0].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(half.texts()[0].scaleX, 0.88f, 1e-5f);
}

TEST_F(RenderTest, WorldSpritesSortByOrderThenDepthThenCreationAndAreCulled) {
    GameObject& camObj = scene->CreateObject("Main Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 10;
    // Without this the camera's background would be a command of its own ahead of the sprites and
    // would shift the counts and indices below.
    cam.clearFlags = Camera::ClearFlags::Nothing;
    auto make = [&](const char* name, int order, Vector3 pos) -> SpriteRenderer& {
        GameObject& o = scene->CreateObject(name);
        o.transform().localPosition = pos;
        auto& r = o.AddComponent<SpriteRenderer>(Square());
        r.sortingOrder = order;
        return r;
    };
    SpriteRenderer& a = make("a", 1, {0, 0, 0});
    SpriteRenderer& b = make("b", 0, {1, 0, 0});
    SpriteRenderer& c = make("c", 0, {2, 0, 5});  // farther: drawn before b
    SpriteRenderer& d = make("d", 1, {3, 0, 0});  // same order as a, made later: after a
    make("far", 0, {500, 0, 0});                  // outside the view
    SpriteRenderer& e = make("e", 9, {4, 0, 0});
    // Inside the view and with the highest sorting order, this one would be drawn last if the mask
    // below, which clears bit 7, did not leave its layer out.
    e.gameObject().layer = 7;
    cam.cullingMask = ~(1u << 7);

    const DrawList& dl = Compose();
    std::vector<const Sprite*> order;
    for (const DrawCommand& cmd : dl.commands()) order.push_back(cmd.texture);
    // Order 0 comes before order 1, so b precedes a although a was made first. Within order 0 the
    // depth decides, z 5 before z 0; a and d tie on both, so creation decides.
    EXPECT_EQ(order, (std::vector<const Sprite*>{c.sprite.get(), b.sprite.get(), a.sprite.get(),
                                                 d.sprite.get()}));

    // One sprite: a 1 × 1 unit square is 48 px on a 960 px tall view of 20 units; flipX swaps u.
    for (SpriteRenderer* r : {&b, &c, &d}) r->gameObject().SetActive(false);
    a.flipX = true;
    const DrawList& one = Compose();
    ASSERT_EQ(one.commands().size(), 1u);
    Rect q = BoundsOf(one, one.commands()[0]);
    EXPECT_NEAR(q.width, 48, 1e-3f);
    // The sprite sits at the world origin, where the camera looks, so it lands in the middle of
    // the 540 × 960 window.
    EXPECT_NEAR(q.center().x, 270, 1e-3f);
    EXPECT_NEAR(q.center().y, 480, 1e-3f);
    EXPECT_FLOAT_EQ(one.vertices()[0].u, 1.0f)
        << "the bottom-left corner shows the picture's right edge";

    // The camera follows its object.
    camObj.transform().localPosition = {0, 5, 0};
    const DrawList& moved = Compose();
    // Raising the camera by 5 units lowers the picture by 5 × 48 = 240 px, from 480 to 720,
    // because screen y grows downwards.
    EXPECT_NEAR(BoundsOf(moved, moved.commands()[0]).center().y, 480 + 5 * 48, 1e-3f);
}

// Renderers leave the scene's list by swapping the last one into their place: after any
// sequence of switches the list holds exactly the enabled ones, still drawn in creation order.
TEST_F(RenderTest, RenderersSwitchedOffAndOnInAnyOrderDrawOnceInCreationOrder) {
    auto& cam = scene->CreateObject("Main Camera").AddComponent<Camera>();
    cam.orthographicSize = 10;
    cam.clearFlags = Camera::ClearFlags::Nothing;
    std::vector<SpriteRenderer*> rs;
    for (int i = 0; i < 6; ++i) {
        GameObject& o = scene->CreateObject("r" + std::to_string(i));
        o.transform().localPosition = {float(i), 0, 0};
        rs.push_back(&o.AddComponent<SpriteRenderer>(Square()));
    }
    // Composes anew on each call and lists the textures in drawing order; as every renderer has
    // its own square, a renderer listed twice would show up as a repeated pointer.
    auto drawn = [&] {
        std::vector<const Sprite*> order;
        for (const DrawCommand& cmd : Compose().commands()) order.push_back(cmd.texture);
        return order;
    };
    // The indices mix both ends and the middle, so renderers leave from changing places in the
    // list. Renderer 2 then goes by its own switch instead of its object's, which leaves 4 alone.
    for (int i : {0, 3, 5, 1}) rs[size_t(i)]->gameObject().SetActive(false);
    rs[2]->SetEnabled(false);
    rs[2]->SetEnabled(false);  // twice: still one leave
    EXPECT_EQ(drawn(), (std::vector<const Sprite*>{rs[4]->sprite.get()}));
    // Both switches are thrown for each, whichever one had turned it off, so one of the two calls
    // changes nothing and must not enter the renderer a second time. Renderer 1 stays off.
    for (int i : {5, 0, 2, 3}) {
        rs[size_t(i)]->gameObject().SetActive(true);
        rs[size_t(i)]->SetEnabled(true);
    }
    EXPECT_EQ(drawn(), (std::vector<const Sprite*>{rs[0]->sprite.get(), rs[2]->sprite.get(),
                                                   rs[3]->sprite.get(), rs[4]->sprite.get(),
                                                   rs[5]->sprite.get()}));
    // Renderer 1 returns last yet must be drawn first once 0 is gone, since creation order counts
    // and not the order of joining.
    rs[1]->gameObject().SetActive(true);
    scene->Destroy(&rs[0]->gameObject());
    // The count is taken after a step, so the test does not require the object to be gone the
    // moment Destroy returns. Do not use rs[0] from here on.
    scene->Step(1.0f / 60, InputFrame{});
    EXPECT_EQ(drawn().size(), 5u);
    EXPECT_EQ(drawn().front(), rs[1]->sprite.get());
}

TEST_F(RenderTest, FrameDrawsScreenCamerasByDepthThenTheCanvas) {
    auto camera = [&](const char* name, float depth, Color bg) -> Camera& {
        auto& cam = scene->CreateObject(name).AddComponent<Camera>();
        cam.depth = depth;
        cam.backgroundColor = bg;
        return cam;
    };
    // Viewport fractions count from the bottom left: the upper right quarter starts at 0.5, 0.5,
    // which in window pixels is x 270 and y 0. Front is made before Back, so only depth can put
    // Back first.
    camera("Front", 1, {0, 1, 0, 1}).viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    camera("Back", -1, {1, 0, 0, 1});
    Camera& mini = camera("MiniMapCamera", 5, {0, 0, 1, 1});
    // Given to a canvas view, this camera is drawn at the view's place among the canvas elements.
    // Its depth of 5 does not count against the two screen cameras.
    GameObject& view = ui::CreateCameraView(*scene, canvas, "PanMiniMap", ui::kBottomLeft,
                                            {250, 250}, {360, 360}, &mini);
    ui::CreatePanel(*scene, canvas, "Frame", ui::kCenter, {}, {100, 100}, {1, 1, 1, 1});

    const DrawList& dl = Compose();
    ASSERT_EQ(dl.commands().size(), 4u);
    // The first vertex is enough to tell the commands apart, as each one here is a plain quad in a
    // single colour.
    auto colourOf = [&](size_t i) { return dl.vertices()[dl.commands()[i].firstVertex]; };
    EXPECT_EQ(colourOf(0).r, 255);  // Back first, over the whole window
    EXPECT_EQ(BoundsOf(dl, dl.commands()[0]), (Rect{0, 0, 540, 960}));
    EXPECT_EQ(colourOf(1).g, 255);  // then Front, in the window's top-right quarter
    EXPECT_EQ(BoundsOf(dl, dl.commands()[1]), (Rect{270, 0, 270, 480}));
    EXPECT_EQ(colourOf(2).b, 255);  // the minimap inside its canvas rectangle, clipped to it
    Rect vr;
    ui::ScreenRect(view, vr);
    EXPECT_TRUE(dl.commands()[2].clipped);
    EXPECT_EQ(dl.commands()[2].clip, vr);
    EXPECT_EQ(colourOf(3).r, 255);  // and the canvas panel last
    EXPECT_EQ(colourOf(3).g, 255);
    // The minimap's clip must end with the minimap and not carry over to the panel drawn after it.
    EXPECT_FALSE(dl.commands()[3].clipped);
}

TEST_F(RenderTest, PainterCoversShapesWithSoftEdgesAndGlowKeepsThePivot) {
    auto s = Sprite::Create(40, 40, 10, {0.5f, 0.5f});
    {
        SpritePainter p(*s);
        p.FillCircle({20, 20}, 10, {1, 1, 1, 1});
        const Vector2 tri[3] = {{0, 0}, {8, 0}, {0, 8}};
        p.FillPolygon(tri, {1, 0, 0, 1});
    }
    EXPECT_FLOAT_EQ(s->GetPixel(20, 20).a, 1.0f);
    // Its centre lies 15.5 px above the disc's, well outside the radius of 10.
    EXPECT_FLOAT_EQ(s->GetPixel(20, 35).a, 0.0f);
    float edge = s->GetPixel(29, 20).a;  // the pixel centre 9.5 from the middle: half covered
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 1.0f);
    EXPECT_FLOAT_EQ(s->GetPixel(1, 1).r, 1.0f);
    EXPECT_FLOAT_EQ(s->GetPixel(1, 1).g, 0.0f);
    // The long side is x + y = 8, and this pixel's centre gives 7.5 + 7.5 = 15. The pixel at 1, 1
    // gives 3 and is inside.
    EXPECT_FLOAT_EQ(s->GetPixel(7, 7).a, 0.0f) << "beyond the triangle's long side";

    uint32_t version = s->version();
    auto glow = SpritePainter::WithGlow(*s, 6, 1.0f, Color{0, 1, 1, 1});
    // The glow adds its radius of 6 on each side: 40 + 2 × 6 = 52. The disc's centre moves from 20
    // to 26 accordingly.
    EXPECT_EQ(glow->width(), 52);
    EXPECT_FLOAT_EQ(glow->pivot.x, 0.5f);
    EXPECT_EQ(glow->size().x, 5.2f) << "same pixels per unit: the shape keeps its world size";
    // About 13.5 px from the centre, so some 3.5 px past the rim and still within the glow's reach
    // of 6.
    EXPECT_GT(glow->GetPixel(26 + 13, 26).a, 0.05f) << "glow beyond the disc's rim";
    EXPECT_LT(glow->GetPixel(26 + 13, 26).a, 0.9f);
    // The glow colour has no red, so full red here can come from the white disc alone.
    EXPECT_FLOAT_EQ(glow->GetPixel(26, 26).r, 1.0f) << "the shape itself stays on top";
    EXPECT_EQ(s->version(), version) << "the source is left alone";
}

TEST_F(RenderTest, APictureHeldBackIsPaintedOnFirstReadAsIfPaintedAtOnce) {
    auto paint = [](Sprite& s) {
        SpritePainter p(s);
        p.FillCircle({10, 10}, 6, {1, 0.5f, 0.25f, 0.8f});
    };
    auto now = Sprite::Create(20, 20);
    paint(*now);
    auto glowNow = SpritePainter::WithGlow(*now, 3, 0.9f);

    int painted = 0;
    auto later = Sprite::Create(20, 20);
    // The painter captures the counter by reference, so both must stay alive until the picture has
    // been read.
    later->PaintLater([&](Sprite& s) {
        ++painted;
        paint(s);
    });
    auto glowLater = SpritePainter::WithGlowLater(later, 3, 0.9f);
    EXPECT_FALSE(later->painted());
    EXPECT_FALSE(glowLater->painted());
    EXPECT_EQ(later->width(), 20) << "its size is known before";
    EXPECT_EQ(glowLater->width(), glowNow->width());
    EXPECT_EQ(painted, 0);

    // The glow, read first, paints its source on the way; each is painted once.
    const size_t bytes = size_t(glowNow->width()) * glowNow->height() * 4;
    // Reading pixels() is what sets off the painting, so this comparison must come before the
    // checks that the source is painted.
    EXPECT_TRUE(std::equal(glowNow->pixels(), glowNow->pixels() + bytes, glowLater->pixels()));
    EXPECT_TRUE(later->painted());
    EXPECT_TRUE(std::equal(now->pixels(), now->pixels() + 20 * 20 * 4, later->pixels()));
    EXPECT_EQ(later->RowRuns(10).size(), now->RowRuns(10).size());
    EXPECT_EQ(painted, 1);

    // Made to wait from the start, with no pixels until read: the same bytes.
    auto made = Sprite::CreateLater(20, 20, 100, {0.5f, 0.5f}, paint);
    EXPECT_FALSE(made->painted());
    EXPECT_TRUE(std::equal(now->pixels(), now->pixels() + 20 * 20 * 4, made->pixels()));
}

TEST_F(RenderTest, PicturesHeldBackArePaintedAheadOldestFirstAndTheSame) {
    // The queue of waiting pictures is shared by all sprites, so leftovers from other tests would
    // upset the counts and the order below.
    Sprite::DevelopWaiting(1e9);  // none left from elsewhere
    std::vector<int> order;
    // Builds a painter that logs its number when it runs. The radius depends on the number, 4 for
    // the first and 7 for the fourth, so the pictures differ.
    auto paint = [&order](int n) {
        return [&order, n](Sprite& s) {
            order.push_back(n);
            SpritePainter p(s);
            p.FillCircle({10, 10}, 3.f + n, {1, 0.5f, 0.25f, 0.8f});
        };
    };
    auto first = Sprite::CreateLater(20, 20, 100, {0.5f, 0.5f}, paint(1));
    auto gone = Sprite::CreateLater(20, 20, 100, {0.5f, 0.5f}, paint(2));
    auto shown = Sprite::CreateLater(20, 20, 100, {0.5f, 0.5f}, paint(3));
    auto last = Sprite::Create(20, 20);
    // A sprite made the ordinary way and then told to wait joins the same queue as the others,
    // behind them.
    last->PaintLater(paint(4));
    gone.reset();           // freed before its turn: it leaves the queue
    (void)shown->pixels();  // painted when first shown, before its turn: not again
    auto same = Sprite::Create(20, 20);
    paint(1)(*same);
    // Painting the reference copy and showing the third picture have both written to the log;
    // clearing it leaves just what the queue paints.
    order.clear();

    // The result is the number still waiting. With no time given the first picture is painted and
    // the fourth remains.
    EXPECT_EQ(Sprite::DevelopWaiting(0), 1u) << "at least one a call, then the time is up";
    EXPECT_EQ(Sprite::DevelopWaiting(1e9), 0u);
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
    EXPECT_TRUE(first->painted() && last->painted());
    EXPECT_TRUE(std::equal(same->pixels(), same->pixels() + 20 * 20 * 4, first->pixels()));
    EXPECT_EQ(first->RowRuns(10).size(), same->RowRuns(10).size());
}
