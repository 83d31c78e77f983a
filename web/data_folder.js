// Linked into game.js ahead of the game. The game's user data folder lives in the page's
// IndexedDB storage: it is loaded before the game starts, since the game reads its save as it
// starts, and written back after each frame pass in which one of its files changed.
Module['dataFolder'] = '/userdata';
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', Module['dataFolder']]);

var data_folder = {loaded: false, saving: false, listing: ''};

// Every file below `path` with its change time (in milliseconds, as the storage compares them)
// and size, as one string: it differs after any write.
function data_folder_listing(path) {
  return FS.readdir(path)
      .filter(function(name) { return name !== '.' && name !== '..'; })
      .map(function(name) {
        var child = path + '/' + name;
        var stat = FS.stat(child);
        if (FS.isDir(stat.mode)) return data_folder_listing(child);
        return child + ' ' + stat.mtime.getTime() + ' ' + stat.size;
      })
      .join('\n');
}

// Writing over storage that could not be read would replace the player's kept save with a new
// one, so after a failed load nothing is written back.
function load_data_folder() {
  var folder = Module['dataFolder'];
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('data folder');
  FS.syncfs(true, function(error) {
    if (error) {
      out('web: data folder not loaded (' + error + '); nothing will be kept this visit');
    } else {
      data_folder.loaded = true;
      data_folder.listing = data_folder_listing(folder);
      out('web: data folder ready');
    }
    removeRunDependency('data folder');
  });
}

// Called by the runtime after each frame pass. One save at a time: changes made while one is
// under way go with the next. A failed save is tried again after the next change.
Module['saveDataFolder'] = function() {
  if (!data_folder.loaded || data_folder.saving) return;
  var listing = data_folder_listing(Module['dataFolder']);
  if (listing === data_folder.listing) return;
  data_folder.listing = listing;
  data_folder.saving = true;
  FS.syncfs(false, function(error) {
    data_folder.saving = false;
    out(error ? 'web: data folder not saved (' + error + ')' : 'web: data folder saved');
  });
};

Module['preRun'] = [].concat(Module['preRun'] || [], load_data_folder);
