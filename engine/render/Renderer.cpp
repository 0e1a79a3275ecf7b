/*
 * Draws each frame into an offscreen framebuffer, runs the 2D overlay on top of it, then copies
 * the result to the window. Attaching a window builds the shaders, meshes and ImGui context into a
 * GlState; while there is none, a frame runs just the overlay callback and discards the debug
 * lines. The scene pass gathers the enabled renderers once with their final matrices and colours,
 * then goes through the cameras in depth order, culling, drawing meshes, outlines, particles and
 * lines for each. Screenshots read the offscreen framebuffer, so they work after the window has
 * been presented. Attaching, drawing and detaching need the window's GL context to be current.
 */
#include "engine/render/Renderer.h"

#include <GL/glcorearb.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// The outline push is multiplied by clip.w because the perspective divide removes that factor
// again, which keeps the rim equally wide at any distance. The tiny vec2 avoids normalising a zero
// vector when a normal points straight along the view.
constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform float uExtrude;  // clip-space push along the normal, for outlines
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vNormal = normalize(uNormal * aNormal);
  vec4 clip = uViewProj * world;
  if (uExtrude > 0.0) {
    vec3 n = normalize(mat3(uViewProj) * vNormal);
    clip.xy += normalize(n.xy + vec2(1e-6)) * uExtrude * clip.w;
  }
  gl_Position = clip;
}
)";

constexpr const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform float uLit;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
  float sky = 0.5 + 0.5 * normalize(vNormal).y;
  vec3 lit = uColor.rgb * (0.42 + 0.13 * sky + 0.50 * diffuse);
  fragColor = vec4(mix(uColor.rgb, lit, uLit), uColor.a);
}
)";

constexpr const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

constexpr const char* kLineFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A failed compile is logged with the driver's message, and the shader name is still returned to
// the caller.
GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Debug::LogError(std::string("shader: ") + log);
  }
  return s;
}

GLuint Program(const char* vs, const char* fs) {
  GLuint p = glCreateProgram();
  GLuint a = Compile(GL_VERTEX_SHADER, vs), b = Compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, a);
  glAttachShader(p, b);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program, so nothing
  // else has to keep the two names.
  glDeleteShader(a);
  glDeleteShader(b);
  return p;
}

// One uploaded primitive. `count` is the number of indices, not of triangles, as glDrawElements
// expects.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
};

// Radius of the sphere around a unit primitive, about its origin.
float BoundingRadius(PrimitiveType type) {
  // Half diagonals, rounded up so that the sphere still encloses the shape: the cylinder is
  // sqrt(0.5² + 1²) = 1.118, the cube sqrt(3) / 2 = 0.866, the plane sqrt(5² + 5²) = 7.071. A
  // value too small would make shapes vanish at the edge of the view.
  switch (type) {
    case PrimitiveType::Sphere: return 0.5f;
    case PrimitiveType::Capsule: return 1.f;
    case PrimitiveType::Cylinder: return 1.12f;
    case PrimitiveType::Cube: return 0.87f;
    case PrimitiveType::Plane: return 7.08f;
  }
  return 1.f;
}

// Shapes smaller than this on screen (radius in pixels) are drawn with the coarse meshes.
constexpr float kCoarseBelowPixels = 10.f;

}  // namespace

// Every GL object the renderer owns, plus buffers reused between frames. It sits outside the
// unnamed namespace because the header forward-declares it. The mesh arrays are indexed by the
// PrimitiveType value, so their order must follow the enum.
struct GlState {
  GLuint meshProgram = 0, lineProgram = 0;
  GLint uModel = -1, uViewProj = -1, uNormal = -1, uColor = -1, uLightDir = -1, uExtrude = -1, uLit = -1;
  GLint uLineViewProj = -1;
  std::array<GpuMesh, 5> meshes;
  std::array<GpuMesh, 5> coarseMeshes;  // fewer facets, for shapes that cover few pixels
  GLuint lineVao = 0, lineVbo = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fbW = 0, fbH = 0;
  // True once a whole frame has been drawn at the present size; SaveScreenshot depends on it.
  bool hasFrame = false;
  ImGuiContext* imgui = nullptr;
  std::vector<float> lineData;
  // Parallel to the scene's item list and refilled for each camera.
  std::vector<uint8_t> shown;

  // Creates the objects on first use and afterwards only reallocates their storage when the size
  // changes. Width and height must be positive, which Render checks beforehand.
  void EnsureFramebuffer(int w, int h) {
    if (fbo && w == fbW && h == fbH) return;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &colorRb);
      glGenRenderbuffers(1, &depthRb);
    }
    fbW = w;
    fbH = h;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    // New storage has undefined contents, so no screenshot may be taken until the next frame is
    // complete.
    hasFrame = false;
  }

  // Needs the GL context to be still alive and current. GL ignores deletion of the name 0, so
  // objects that were not created need no checks here.
  ~GlState() {
    if (imgui) {
      // The backend shutdown works on the current ImGui context, so this one is selected first,
      // and destroyed only after the backend has let go of it.
      ImGui::SetCurrentContext(imgui);
      ImGui_ImplOpenGL3_Shutdown();
      ImGui::DestroyContext(imgui);
    }
    for (auto* set : {&meshes, &coarseMeshes}) {
      for (auto& m : *set) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
      }
    }
    glDeleteVertexArrays(1, &lineVao);
    glDeleteBuffers(1, &lineVbo);
    if (fbo) {
      glDeleteFramebuffers(1, &fbo);
      glDeleteRenderbuffers(1, &colorRb);
      glDeleteRenderbuffers(1, &depthRb);
    }
    glDeleteProgram(meshProgram);
    glDeleteProgram(lineProgram);
  }
};

// Defaulted here rather than in the header because destroying the unique_ptr needs the complete
// GlState type.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// Builds everything in a local GlState and hands it to gl_ last, so a failed set-up is not taken
// into use. The window is borrowed, not owned, and its context must already be current, as
// Window::Open leaves it.
bool Renderer::AttachWindow(Window* window, std::string* error) {
  window_ = window;
  auto gl = std::make_unique<GlState>();
  gl->meshProgram = Program(kMeshVs, kMeshFs);
  gl->lineProgram = Program(kLineVs, kLineFs);
  gl->uModel = glGetUniformLocation(gl->meshProgram, "uModel");
  gl->uViewProj = glGetUniformLocation(gl->meshProgram, "uViewProj");
  gl->uNormal = glGetUniformLocation(gl->meshProgram, "uNormal");
  gl->uColor = glGetUniformLocation(gl->meshProgram, "uColor");
  gl->uLightDir = glGetUniformLocation(gl->meshProgram, "uLightDir");
  gl->uExtrude = glGetUniformLocation(gl->meshProgram, "uExtrude");
  gl->uLit = glGetUniformLocation(gl->meshProgram, "uLit");
  gl->uLineViewProj = glGetUniformLocation(gl->lineProgram, "uViewProj");
  // Steps 0 to 4 build the full meshes and 5 to 9 the coarse ones: i = 7 gives type 2, the
  // cylinder, stored in coarseMeshes[2]. A new primitive type means changing these bounds, the
  // array sizes and BoundingRadius together.
  for (int i = 0; i < 10; ++i) {
    MeshData d = BuildPrimitive(static_cast<PrimitiveType>(i % 5), /*coarse=*/i >= 5);
    GpuMesh& m = i < 5 ? gl->meshes[i] : gl->coarseMeshes[i - 5];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(float)), d.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the element buffer binding, so it has to be bound before this call;
    // drawing later binds just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Six floats per vertex: the position at byte 0 and the normal at byte 12, matching shader
    // locations 0 and 1.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    m.count = GLsizei(d.indices.size());
  }
  glGenVertexArrays(1, &gl->lineVao);
  glGenBuffers(1, &gl->lineVbo);
  glBindVertexArray(gl->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->lineVbo);
  glEnableVertexAttribArray(0);
  // Seven floats per line vertex: x y z, then r g b a from byte 12. DrawScene fills lineData in
  // this order.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  IMGUI_CHECKVERSION();
  gl->imgui = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Regular first, bold second: the UI picks them by index. Large base size, scaled down when drawn.
  const char* regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const char* bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::error_code ec;
  // Both fonts or neither: if only the bold one were loaded, it would take index 0, the place of
  // the regular one.
  if (std::filesystem::exists(regular, ec) && std::filesystem::exists(bold, ec)) {
    io.Fonts->AddFontFromFileTTF(regular, 40.f);
    io.Fonts->AddFontFromFileTTF(bold, 40.f);
  } else {
    Debug::LogWarning("DejaVu fonts not found; using ImGui's built-in font");
    io.Fonts->AddFontDefault();
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    if (error) *error = "ImGui OpenGL3 backend did not start";
    return false;
  }
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) Debug::LogWarning("GL error after set-up: " + std::to_string(err));
  gl_ = std::move(gl);
  return true;
}

// Must run while the window's context still exists, since GlState deletes its GL objects here.
// Later Render calls take the path without drawing.
void Renderer::DetachWindow() {
  gl_.reset();
  window_ = nullptr;
}

// The order matters: the scene first, the overlay over it, then the copy to the window. Swapping
// the buffers is left to Window::Present.
void Renderer::Render() {
  OverlayPassFn overlay = GetOverlayPass();
  if (!gl_) {
    if (overlay) overlay(false);
    else if (Engine::Exists()) Engine::Get().CallOnGUI();
    DebugDraw::Collect();  // a frame's lines never pile up
    return;
  }
  auto start = std::chrono::steady_clock::now();
  GlState& g = *gl_;
  int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (w <= 0 || h <= 0) return;
  Screen::SetSize(w, h);
  g.EnsureFramebuffer(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(0, 0, w, h);
  DrawScene();

  ImGui::SetCurrentContext(g.imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(w), float(h));
  // ImGui requires a positive time step, so a zero delta is raised to 0.0001 s.
  io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  if (overlay) overlay(true);
  else Engine::Get().CallOnGUI();
  ImGui::Render();
  // The overlay callback has run since the last bind, so the target is bound again before the UI
  // is drawn.
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  // Both rectangles have the same size, so this is a one-to-one pixel copy. The offscreen image
  // stays intact for SaveScreenshot.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Waits for the GPU, so the time measured below then includes its work and not just the issuing
  // of commands.
  if (finish_) glFinish();
  g.hasFrame = true;
  lastFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Expects the framebuffer and viewport to be set by Render. Items are gathered once and shared by
// all cameras, while visibility, depth and stencil start afresh for each.
void Renderer::DrawScene() {
  GlState& g = *gl_;
  auto* regp = Engine::Get().FindModule<RenderRegistry>();
  if (!regp) {
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DebugDraw::Collect();
    return;
  }
  auto& reg = *regp;
  std::vector<Camera*> cams;
  for (auto& c : reg.cameras) {
    if (c && c->isActiveAndEnabled()) cams.push_back(c.get());
  }
  // Lower depth draws first, so higher cameras paint over it. The stable sort keeps registry order
  // between equal depths, which stops them from swapping between frames.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Only the first camera's background is used: colour is cleared once, and later cameras clear
  // just depth and stencil.
  Color bg = cams.empty() ? Color(0.1f, 0.1f, 0.12f, 1) : cams.front()->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Collected before the early return, so lines are also consumed in a frame without cameras.
  auto lines = DebugDraw::Collect();
  if (cams.empty()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.meshProgram);
  // The direction in which the light travels, downwards; the shader negates it to get the
  // direction towards the light.
  Vector3 light = math::Normalized({0.35f, -1.f, 0.65f});
  glUniform3f(g.uLightDir, light.x, light.y, light.z);

  struct Item {
    MeshRenderer* r;
    glm::mat4 model;
    Color color;
    Vector3 center;  // bounding sphere in world space
    float radius;
  };
  std::vector<Item> items;
  items.reserve(reg.renderers.size());
  for (auto& ref : reg.renderers) {
    MeshRenderer* r = ref.get();
    if (!r || !r->isActiveAndEnabled()) continue;
    glm::mat4 model = r->transform().localToWorldMatrix();
    Color c = r->color;
    if (Animator* a = r->gameObject().GetComponentInParent<Animator>(); a && a->isActiveAndEnabled()) {
      Animator::Pose pose = a->CurrentPose();
      Transform& at = a->transform();
      // The pose moves the animated subtree about the animator's own origin.
      glm::mat4 pivot = at.localToWorldMatrix();
      glm::mat4 delta = glm::translate(glm::mat4(1), Vector3(0, pose.bob, 0)) *
                        glm::mat4_cast(math::AngleAxis(pose.swingDegrees, {0, 1, 0}));
      // Read from right to left: world to animator space, swing, bob, back to world. With an
      // unrotated, unscaled animator at (5, 0, 0) and a bob of 0.2, a part at (5, 1, 0) becomes
      // (0, 1, 0), then (0, 1.2, 0), then (5, 1.2, 0).
      model = pivot * delta * glm::inverse(pivot) * model;
      // A flash pulls red all the way to 1 but green and blue only 40% of the way, giving a
      // reddish tint: at flash 1, (0.2, 0.5, 0.5) becomes (1, 0.7, 0.7).
      c = {c.r + (1 - c.r) * pose.flash, c.g + (1 - c.g) * pose.flash * 0.4f, c.b + (1 - c.b) * pose.flash * 0.4f, c.a};
    }
    // The lengths of the first three columns are the scales along the axes. Taking the largest
    // keeps the sphere around unevenly scaled shapes: a cube scaled (1, 3, 2) gets 3 * 0.87 =
    // 2.61.
    float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    items.push_back({r, model, c, Vector3(model[3]), scale * BoundingRadius(r->primitive)});
  }
  // Per camera: 0 outside the view, 1 drawn in full, 2 drawn coarse.
  std::vector<uint8_t>& shown = g.shown;
  shown.resize(items.size());

  // Finds the item's visibility by its position in `items`, so it must be given a reference into
  // that vector and not a copy. The mesh program has to be in use, because the uniforms go to the
  // current program.
  auto draw = [&](const Item& it, const Color& color, float extrude, float lit) {
    size_t i = size_t(&it - items.data());
    if (!shown[i]) return;
    const GpuMesh& m = (shown[i] == 2 ? g.coarseMeshes : g.meshes)[static_cast<int>(it.r->primitive)];
    glUniformMatrix4fv(g.uModel, 1, GL_FALSE, &it.model[0][0]);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the model matrix itself would tilt them.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
    glUniformMatrix3fv(g.uNormal, 1, GL_FALSE, &nm[0][0]);
    glUniform4f(g.uColor, color.r, color.g, color.b, color.a);
    glUniform1f(g.uExtrude, extrude);
    glUniform1f(g.uLit, lit);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
  };

  for (Camera* cam : cams) {
    glm::mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    glUniformMatrix4fv(g.uViewProj, 1, GL_FALSE, &vp[0][0]);
    {
      // Frustum planes of vp (rows combined); a bounding sphere wholly behind one is not drawn.
      glm::mat4 t = glm::transpose(vp);
      // Left, right, bottom, top and near, from the clip rule -w <= x <= w: row 3 plus row 0 is w
      // + x, which is negative beyond the left edge. GLM stores columns, hence the transpose to
      // reach rows. There is no far plane here; GL clips that side.
      const glm::vec4 planes[5] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2]};
      // Pixels covered by one unit at distance 1. With a 60 degree view and 1080 rows this is
      // 1.732 * 540 = 935, so a radius of 0.5 at distance 50 covers 9.35 pixels and is drawn
      // coarse, while at 40 it covers 11.7 and is drawn in full.
      float pixelsPerUnit = cam->projectionMatrix()[1][1] * 0.5f * float(g.fbH);
      for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        glm::vec4 c(it.center, 1.f);
        bool inside = true;
        for (const glm::vec4& p : planes) {
          // The planes are not normalised, so the radius is scaled by the length of the plane's
          // normal instead.
          if (glm::dot(p, c) < -it.radius * glm::length(Vector3(p))) {
            inside = false;
            break;
          }
        }
        float w = glm::dot(t[3], c);  // distance along the view
        // The first test keeps the division away from zero and negative distances, and draws a
        // shape that reaches the camera in full.
        bool coarse = w > it.radius && it.radius * pixelsPerUnit / w < kCoarseBelowPixels;
        shown[i] = !inside ? 0 : coarse ? 2 : 1;
      }
    }
    // Depth from the previous camera would hide this one's meshes. The clear obeys the depth mask,
    // so depth writes must be on again by the time the loop returns here.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    for (auto& it : items) draw(it, it.color, 0, 1);

    // Outlines: mark the outlined meshes in the stencil, then draw them pushed out along their
    // normals where the stencil is clear, leaving a rim of the outline colour.
    for (auto& ref : reg.outlines) {
      Outline* o = ref.get();
      if (!o || !o->isActiveAndEnabled()) continue;
      glEnable(GL_STENCIL_TEST);
      // Cleared for each outline, so that one object's mark does not cut into another's rim.
      glClear(GL_STENCIL_BUFFER_BIT);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      // Marks the whole shape, including parts behind other meshes. Colour and depth writes are
      // off, so this pass changes nothing but the stencil.
      glDepthFunc(GL_ALWAYS);
      glDepthMask(GL_FALSE);
      std::vector<const Item*> mine;
      for (auto& it : items) {
        if (it.r->transform().IsChildOf(&o->transform()) || &it.r->transform() == &o->transform()) mine.push_back(&it);
      }
      for (auto* it : mine) draw(*it, it->color, 0, 1);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      bool visibleOnly = o->OutlineMode == Outline::Mode::OutlineVisible;
      bool hiddenOnly = o->OutlineMode == Outline::Mode::OutlineHidden;
      // Compares with the scene's depth: the rim shows where nothing nearer covers it, only where
      // something does, or everywhere.
      glDepthFunc(visibleOnly ? GL_LEQUAL : hiddenOnly ? GL_GREATER : GL_ALWAYS);
      // Clip space spans 2 units over the height, so pixels become width * 2 / height: 2 pixels at
      // 1080 rows give 0.0037.
      float extrude = o->OutlineWidth * 2.f / float(std::max(1, g.fbH));
      if (o->OutlineMode != Outline::Mode::SilhouetteOnly) {
        for (auto* it : mine) draw(*it, o->OutlineColor, extrude, 0);
      }
      if (o->OutlineMode == Outline::Mode::OutlineAndSilhouette || o->OutlineMode == Outline::Mode::SilhouetteOnly) {
        // The opposite stencil test fills the inside of the shape, and the depth test limits it to
        // parts covered by something nearer.
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glDepthFunc(GL_GREATER);
        for (auto* it : mine) draw(*it, o->OutlineColor, 0, 0);
      }
      // Puts back the state that the next outline, the particles and the next camera's clear rely
      // on.
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LEQUAL);
      glDisable(GL_STENCIL_TEST);
    }

    // Particles: small cubes that shrink and fade with age.
    const GpuMesh& cube = g.meshes[static_cast<int>(PrimitiveType::Cube)];
    glBindVertexArray(cube.vao);
    glUniform1f(g.uExtrude, 0);
    glUniform1f(g.uLit, 0.3f);
    for (auto& ref : reg.particles) {
      ParticleSystem* ps = ref.get();
      if (!ps || !ps->isActiveAndEnabled()) continue;
      for (auto& p : ps->particles()) {
        // Falls from 1 at birth to 0 at the end of the lifetime; the floor avoids dividing by
        // zero. Halfway, a start size of 0.15 is drawn at 0.15 * 0.7 = 0.105 with half its alpha.
        float life = 1.f - p.age / std::max(1e-3f, p.lifetime);
        glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), p.position), Vector3(ps->startSize * (0.4f + 0.6f * life)));
        glUniformMatrix4fv(g.uModel, 1, GL_FALSE, &model[0][0]);
        // Particles are not rotated and scale evenly, so their normals need no transform.
        // Positions are used as world space, without the system's own matrix.
        glm::mat3 nm(1);
        glUniformMatrix3fv(g.uNormal, 1, GL_FALSE, &nm[0][0]);
        Color c = ps->startColor;
        glUniform4f(g.uColor, c.r, c.g, c.b, c.a * life);
        glDrawElements(GL_TRIANGLES, cube.count, GL_UNSIGNED_INT, nullptr);
      }
    }

    if (!lines.empty()) {
      g.lineData.clear();
      for (auto& l : lines) {
        // Two vertices of seven floats per line: 3 lines make 42 floats and a draw count of 6.
        for (const Vector3& p : {l.a, l.b}) g.lineData.insert(g.lineData.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
      }
      glUseProgram(g.lineProgram);
      glUniformMatrix4fv(g.uLineViewProj, 1, GL_FALSE, &vp[0][0]);
      glBindVertexArray(g.lineVao);
      glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.lineData.size() * sizeof(float)), g.lineData.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_LINES, 0, GLsizei(lines.size() * 2));
      // The next camera sets its view matrix straight away, and that has to reach the mesh
      // program.
      glUseProgram(g.meshProgram);
    }
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

// Fails before the first drawn frame, and after a resize until a new frame is done. The GL context
// must be current.
bool Renderer::SaveScreenshot(const std::string& path) const {
  if (!gl_ || !gl_->hasFrame) return false;
  const GlState& g = *gl_;
  // The cast comes first so that the whole product is computed as size_t rather than int.
  std::vector<unsigned char> px(size_t(g.fbW) * g.fbH * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, g.fbW, g.fbH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (auto i = px.begin() + 3; i < px.end(); i += 4) *i = 255;  // the window shows no alpha
  // GL rows start at the bottom.
  int stride = g.fbW * 4;
  std::vector<unsigned char> flipped(px.size());
  // With 3 rows, output rows 0, 1, 2 come from GL rows 2, 1, 0.
  for (int y = 0; y < g.fbH; ++y) std::copy_n(&px[size_t(g.fbH - 1 - y) * stride], stride, &flipped[size_t(y) * stride]);
  return stbi_write_png(path.c_str(), g.fbW, g.fbH, 4, flipped.data(), stride) != 0;
}

}  // namespace engine
