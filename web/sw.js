// The service worker: keeps this version's files so that the game starts with the network
// off. A new version (a new sw.js, fetched by the browser on a start) caches its files in the
// background and takes over on the next start, once no page of the old one is open.
const VERSION = 'PB_SITE_VERSION';
const CACHE = `pawbridge-${VERSION}`;
const FILES = /*PB_SITE_CACHED*/[];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('pawbridge-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page itself (whatever its query, ?debug for one) and the versioned files come from the
// cache; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
