// The page's service worker: keeps this build's files so a second visit starts without the network,
// and takes a new build in the background, for the next start. scripts/web-finish.py writes the build's
// version and file list in place of the two lines below.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'frostpick-' + VERSION;

self.addEventListener('install', (event) => {
  // Every file of the build, fetched afresh (not from the browser's HTTP cache), or none: a build half
  // kept would start with a program that does not match its data.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('frostpick-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the kept build (the page whatever its query: ?autoplay is the same page);
// anything else, or a build not kept yet, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: request.mode === 'navigate'}))
    .then((kept) => kept || fetch(request)));
});
