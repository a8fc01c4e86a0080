package io.github.quillmere;

import android.os.Build;
import android.os.Bundle;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

// The game: SDL's activity running libmain.so, laid out into the display cut-outs so the game
// itself keeps the play area out of them.
public class QuillmereActivity extends SDLActivity {
    // Loaded in this order: each library after the ones it links to.
    @Override
    protected String[] getLibraries() {
        return new String[] {
            "c++_shared",
            "avutil", "swresample", "swscale", "avcodec", "avformat",
            "jpeg", "freetype", "harfbuzz", "fontconfig", "epoxy",
            "SDL2", "SDL2_image", "SDL2_mixer",
            "main"
        };
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
    }
}
