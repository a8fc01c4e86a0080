#include "platform/render/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/FrameStats.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/render/UIShaders.h"
#include "platform/ui/Material.h"
#include "platform/ui/Shader.h"

namespace qm {
namespace {

// A failure is only logged; the program stays invalid, which callers can see through Valid().
void BuildOrComplain(GLProgram& program, const std::string& fragment, const std::string& name) {
    std::string log;
    if (!program.Build(UIShaders::Vertex(), fragment, log)) {
        Log::Error("The UI shader '" + name + "' did not compile: " + log);
    }
}

// Grows a buffer to hold `bytes`, doubling so steady frames never reallocate.
void Reserve(GLenum target, std::size_t bytes, std::size_t& capacity) {
    if (bytes > capacity) {
        // With room for 1000 bytes, a need of 1200 grows to 2000 and a need of 5000 to 5000. The
        // old contents are lost, so the caller must write the whole buffer afterwards.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
}

// A quarter of a full-screen page.
constexpr std::size_t LargeUploadBytes = std::size_t{2} << 20U;
// A page's upload takes a software driver 15-25 ms.
constexpr double UploadAheadUntilMilliseconds = 8.0;

}  // namespace

UIRenderer::UIRenderer(Engine& engine) : engine_(engine), textures_(engine.Stats()) {
    BuildOrComplain(plain_, UIShaders::Plain(), "plain");
    BuildOrComplain(sdf_, UIShaders::Sdf(), "letters");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so it must be bound first and the index buffer must
    // not be unbound while it is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glBindVertexArray(0);
}

// The programs and the texture cache are members and free their GL objects after this body, so the
// context must stay current until then.
UIRenderer::~UIRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

UIRenderer* UIRenderer::AddTo(Engine& engine) {
    if (engine.Headless()) {
        return nullptr;
    }
    return &static_cast<UIRenderer&>(engine.Adopt(std::make_unique<UIRenderer>(engine)));
}

// A frame that only uploaded, or kept the previous picture, owes the screen a draw.
double UIRenderer::NextFrameDue() const {
    return drawPending_ || engine_.GetResources().DecodedNotUploaded()
               ? 0.0
               : EngineSystem::NextFrameDue();
}

void UIRenderer::Render() {
    {
        const FrameStats::Scope scope("draw list");
        builder_.Build(engine_, list_);
    }
    engine_.Stats().PicturesWaiting(list_.picturesWaiting);
    drawPending_ = true;
    if (!engine_.RedrawForced() && UploadArrivedPicture()) {
        return;
    }
    const FrameTarget::Holds target = target_.Bind(list_.screenWidth, list_.screenHeight);
    if (KeepsPreviousFrame(target)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    drawPending_ = false;
    const ScissorRect damage = DamageToDraw(target);
    const FrameStats::Scope scope("draw", FrameStats::Work::Graphics);
    if (!damage.Empty()) {
        engine_.MarkPictureChanged();
        DrawWithin(damage);
    }
    if (!damage.Empty() || engine_.RedrawForced()) {
        target_.CopyToWindow();
    } else {
        UploadAhead();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A frame that would leave out a picture still decoding (a page the ask-ahead did not foresee)
// is not shown: the previous one stays on screen while it arrives, for at most half a second,
// and the frame loop goes on meanwhile. A screenshot shows the frame as it is.
bool UIRenderer::KeepsPreviousFrame(FrameTarget::Holds target) {
    constexpr int MostFramesKept = 30;
    const bool keep = list_.picturesWaiting > 0 && target == FrameTarget::Holds::LastFrame &&
                      framesKept_ < MostFramesKept && !engine_.ScreenshotRequested();
    framesKept_ = keep ? framesKept_ + 1 : 0;
    if (keep && engine_.RedrawForced()) {
        const FrameStats::Scope scope("draw", FrameStats::Work::Graphics);
        target_.CopyToWindow();
    } else if (keep) {
        UploadAhead();
    }
    return keep;
}

// A target that holds the last frame needs only what changed; a new one, or the window's own
// back buffer (undefined after a swap), the whole screen whenever anything is drawn.
ScissorRect UIRenderer::DamageToDraw(FrameTarget::Holds target) {
    if (target != FrameTarget::Holds::LastFrame) {
        damage_.Forget();
    }
    const ScissorRect changed = damage_.Damage(list_);
    const bool whole =
        target == FrameTarget::Holds::NoTarget && (engine_.RedrawForced() || !changed.Empty());
    return whole ? ScissorRect{0, 0, list_.screenWidth, list_.screenHeight} : changed;
}

void UIRenderer::DrawWithin(const ScissorRect& damage) {
    glViewport(0, 0, list_.screenWidth, list_.screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glEnable(GL_SCISSOR_TEST);
    glScissor(damage.x, damage.y, damage.width, damage.height);
    glClearColor(list_.clearColor.r, list_.clearColor.g, list_.clearColor.b, list_.clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!list_.batches.empty()) {
        UploadGeometry();
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_STENCIL_TEST);
        glActiveTexture(GL_TEXTURE0);
        for (const DrawBatch& batch : list_.batches) {
            const ScissorRect clip = batch.scissor.Intersection(damage);
            if (clip.Empty()) {
                continue;
            }
            glScissor(clip.x, clip.y, clip.width, clip.height);
            if (batch.kind == BatchKind::Draw) {
                Draw(batch);
            } else {
                DrawStencil(batch);
            }
        }
        glDisable(GL_STENCIL_TEST);
        glBindVertexArray(0);
    }
    glDisable(GL_SCISSOR_TEST);
}

// A frame that draws nothing uploads one picture decoded ahead, so that the frame that shows it
// need not; not in a frame that has already spent much of its time.
void UIRenderer::UploadAhead() {
    if (engine_.Stats().MillisecondsIntoFrame() > UploadAheadUntilMilliseconds) {
        return;
    }
    if (const std::shared_ptr<Texture> texture = engine_.GetResources().DecodedNotUploaded()) {
        const FrameStats::Scope scope("upload ahead", FrameStats::Work::Graphics);
        textures_.Bind(texture.get(), false);
    }
}

// A software driver takes about as long to upload a full-screen picture as to draw a frame,
// so the frame that would first draw one uploads it and the next one draws.
bool UIRenderer::UploadArrivedPicture() {
    for (const DrawBatch& batch : list_.batches) {
        Texture* texture = batch.texture;
        // Only a first upload of at least 2,097,152 bytes is put off this way. One goes up per
        // frame, so two large new pictures delay drawing by two frames.
        if (texture != nullptr && texture->GpuName() == 0 && texture->IsReady() &&
            texture->ByteSize() >= LargeUploadBytes) {
            textures_.Bind(texture, batch.shader == BatchShader::Sdf);
            return true;
        }
    }
    return false;
}

void UIRenderer::UploadGeometry() {
    // Bound before the index buffer is filled, since that binding belongs to the vertex array, and
    // left bound for the draws that follow.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t vertexBytes = list_.vertices.size() * sizeof(DrawVertex);
    Reserve(GL_ARRAY_BUFFER, vertexBytes, vertexCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes),
                    list_.vertices.data());
    const std::size_t indexBytes = list_.indices.size() * sizeof(std::uint32_t);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indexCapacity_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                    list_.indices.data());
}

void UIRenderer::Draw(const DrawBatch& batch) {
    // Draws only where the stencil equals the batch's depth: 0 outside turned masks, 2 inside two
    // nested ones. Drawing leaves the stencil as it was.
    glStencilFunc(GL_EQUAL, batch.stencilDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Use(batch);
    glBindTexture(GL_TEXTURE_2D, textures_.Bind(batch.texture, batch.shader == BatchShader::Sdf));
    DrawTriangles(batch);
}

// A turned mask's quad raises (or lowers again) the stencil where it covers the parent's clip.
void UIRenderer::DrawStencil(const DrawBatch& batch) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // A push at depth 1 raises pixels to 2 only where the outer mask already left 1, so nested
    // masks intersect. The pop is tested at 2 and lowers the same pixels back to 1.
    glStencilFunc(GL_EQUAL, batch.stencilDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, batch.kind == BatchKind::StencilPush ? GL_INCR : GL_DECR);
    Use(batch);
    DrawTriangles(batch);
    // Colour writes must come back on, as Draw does not set the mask itself.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void UIRenderer::DrawTriangles(const DrawBatch& batch) {
    // GL takes the start as a byte offset into the index buffer: first index 12 becomes 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
}

void UIRenderer::Use(const DrawBatch& batch) {
    GLProgram* program = &plain_;
    if (batch.shader == BatchShader::Sdf) {
        program = &sdf_;
    } else if (batch.shader == BatchShader::Material && batch.material != nullptr) {
        program = &MaterialProgramFor(batch.material->GetShader());
    }
    glUseProgram(program->Id());
    glUniform2f(program->Uniform("u_screenSize"), static_cast<float>(list_.screenWidth),
                static_cast<float>(list_.screenHeight));
    glUniform1i(program->Uniform("_MainTex"), 0);
    if (program == &sdf_) {
        glUniform1f(program->Uniform("u_sdfSpread"), batch.sdfSpread);
    }
    // A material whose shader failed falls back to the plain program and is given no values. A
    // property the shader does not use has location -1, which GL ignores.
    if (batch.material != nullptr && program != &plain_) {
        for (const Material::FloatProperty& property : batch.material->Floats()) {
            glUniform1f(program->Uniform(property.name), property.value);
        }
    }
}

// Compiled on first use; one that does not compile is said once and draws plainly.
GLProgram& UIRenderer::MaterialProgramFor(const std::shared_ptr<const Shader>& shader) {
    for (MaterialProgram& known : materials_) {
        // Compares identity. The stored pointer keeps the shader alive, so its address cannot be
        // reused by another one.
        if (known.shader == shader) {
            return known.program.Valid() ? known.program : plain_;
        }
    }
    // Added before compiling, so a failure is remembered and not tried again. Growing the vector
    // may move the programs, so a returned reference must not be kept past the next call.
    MaterialProgram& added = materials_.emplace_back();
    added.shader = shader;
    BuildOrComplain(added.program, UIShaders::Fragment(shader->FragmentSource()), shader->Name());
    return added.program.Valid() ? added.program : plain_;
}

}  // namespace qm
