package org.hiddenhome.app;

import android.content.res.AssetFileDescriptor;
import android.os.ParcelFileDescriptor;
import java.io.File;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/** Sound files in a temporary folder, opened as the package's assets are; it counts the opens. */
final class SoundFiles implements AppAudio.Files {
    private final File folder;
    private final List<String> opened = new ArrayList<>();

    SoundFiles(String... names) throws IOException {
        folder = Files.createTempDirectory("hh-sounds").toFile();
        folder.deleteOnExit();
        for (String name : names) {
            File file = new File(folder, name);
            Files.write(file.toPath(), new byte[] {'I', 'D', '3', 0});
            file.deleteOnExit();
        }
    }

    @Override
    public AssetFileDescriptor open(String name) throws IOException {
        opened.add(name);
        File file = new File(folder, name);
        if (!file.isFile()) {
            throw new FileNotFoundException(name);
        }
        ParcelFileDescriptor fd = ParcelFileDescriptor.open(file, ParcelFileDescriptor.MODE_READ_ONLY);
        return new AssetFileDescriptor(fd, 0, file.length());
    }

    /** How often {@code name} was opened. */
    int opens(String name) {
        int count = 0;
        for (String each : opened) {
            count += each.equals(name) ? 1 : 0;
        }
        return count;
    }
}
